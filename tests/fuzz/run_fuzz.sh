#!/bin/sh
# run_fuzz.sh TARGET SEEDS: runs a fuzz target for FUZZ_SECONDS (3 unless told) from its seeds,
# keeping what it finds in a scratch folder so the seeds stay as committed.
scratch=$(mktemp -d) || exit 1
"$1" -max_total_time="${FUZZ_SECONDS:-3}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$scratch" "$2"
status=$?
rm -rf "$scratch"
exit $status
