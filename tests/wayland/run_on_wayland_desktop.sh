#!/bin/bash
# Runs a program on a Wayland desktop with a Spanish keyboard: weston on a virtual X screen
# (its X11 backend gives the compositor a seat, which the headless one lacks), the X keyboard
# set to the Spanish layout so that xdotool's presses reach the compositor as Spanish keys.
# Usage: run_on_wayland_desktop.sh PROGRAM [ARGUMENTS...]
. "$(dirname "$0")/../packaging/common.sh"

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
stop_servers() {
    [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
cleanup_hooks="stop_servers"
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n1 "$scratch/display")"

runtime="$scratch/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
socket="tecleon-test-$$"
weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --idle-time=0 \
    --socket="$socket" --no-config --log="$scratch/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$scratch/weston.log")"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston opened no socket: $(cat "$scratch/weston.log")"
# After weston has started: its X11 backend loads the server's keymap as it was then.
setxkbmap -layout es

status=0
HOME="$scratch" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
