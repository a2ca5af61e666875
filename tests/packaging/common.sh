# Shared by the package checks: a scratch folder removed on exit, failures that say what broke,
# the files a started program is handed, and the program's own start-up check
# (tecleon --smoke-test) with its output kept for asserts.
set -eu

checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tecleon-package-test.XXXXXX")
chmod 755 "$scratch"
cleanup_hooks=""
cleanup() {
    for hook in $cleanup_hooks; do $hook || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 1" INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_line() {  # file, fixed text that one of its lines must hold
    grep -qF -- "$2" "$1" || fail "$(basename "$1") lacks \"$2\"; it holds:
$(cat "$1")"
}

# hand_over FILE: prints the path of a copy of FILE in the scratch folder, readable by anyone.
# What a started program opens must come from there: it may run as another user, who cannot
# enter a checkout that lies in a private folder such as root's home.
hand_over() {
    mkdir -p "$scratch/handed"
    chmod 755 "$scratch/handed"
    copy="$scratch/handed/$(basename "$1")"
    cp "$1" "$copy"
    chmod 644 "$copy"
    echo "$copy"
}

# smoke_test PROGRAM [ENV=VALUE...]: runs PROGRAM --smoke-test with a clean environment plus the
# given settings, through $run_as when set (another user); its output lands in $scratch/smoke.out
# and $scratch/smoke.err. Neither the program nor a setting may point into the checkout, so that
# a check run from an open folder fails as it would from a private one.
run_as=""
smoke_test() {
    program=$1
    shift
    for handed in "$program" "$@"; do
        [[ "$handed" != *"$checkout/"* ]] ||
            fail "the program is handed $handed, inside the checkout; hand_over copies it out"
    done
    status=0
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 "$@" $run_as timeout 60 "$program" --smoke-test \
        >"$scratch/smoke.out" 2>"$scratch/smoke.err" || status=$?
    [ "$status" -eq 0 ] || fail "$program --smoke-test exited with $status:
$(cat "$scratch/smoke.out" "$scratch/smoke.err")"
    expect_line "$scratch/smoke.out" "Lección 1 cargada: asdf ñlkj"
    expect_line "$scratch/smoke.out" "Ventanas en pantalla: principal, teclado, manos"
    expect_line "$scratch/smoke.out" "Módulos: tecleon_update, tecleon_print"
}
