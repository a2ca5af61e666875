#!/bin/bash
# Runs a program on a virtual X screen whose keyboard has the Latin-American layout, as a desktop
# would set it, so that xdotool's presses (XTEST) arrive as that keyboard's keys.
# Usage: run_on_x11_desktop.sh PROGRAM [ARGUMENTS...]
. "$(dirname "$0")/../packaging/common.sh"

exec 3>"$scratch/display"
# -noreset: a server that resets when its last client leaves, as setxkbmap does, forgets the
# layout it was given.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
stop_server() { kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; }
cleanup_hooks="stop_server"
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n1 "$scratch/display")"
setxkbmap -layout latam

status=0
HOME="$scratch" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
