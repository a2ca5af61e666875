#!/bin/bash
# On a headless Wayland compositor with Qt's Wayland platform, the program opens its main window
# and both guide windows, loads lesson 1 and quits cleanly, and says nothing about what Wayland
# does not let it do (place windows, switch NumLock).
# Usage: wayland_test.sh PROGRAM
. "$(dirname "$0")/common.sh"
program=$1

# A copy with its modules, so the progress file the start-up check writes lands in the scratch
# folder.
cp "$program" "$(dirname "$program")"/tecleon_*.so "$scratch/"
runtime="$scratch/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
socket="tecleon-test-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --width=1280 \
    --height=1024 --idle-time=0 --socket="$socket" --no-config --log="$scratch/weston.log" &
weston_pid=$!
stop_weston() { kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null; }
cleanup_hooks="stop_weston"
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$scratch/weston.log")"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston opened no socket: $(cat "$scratch/weston.log")"

smoke_test "$scratch/tecleon" HOME="$scratch" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
if grep -qi 'wayland\|does not support' "$scratch/smoke.err"; then
    fail "the program complained on Wayland: $(cat "$scratch/smoke.err")"
fi
expect_line "$scratch/smoke.out" "Sistema de ventanas: wayland"
expect_line "$scratch/smoke.out" "Progreso en: $scratch/UsuariosTecleon.ini"
echo "wayland: main window and both guides shown, clean exit"
