#!/bin/bash
# The portable folder: unpacked, moved to a path with spaces and accents and started through a
# link to its launcher from elsewhere, the program keeps its progress file beside itself and
# leaves the learners' progress there as it was; a folder that cannot run programs gets a clear
# message from the launcher.
# Usage: portable_test.sh PACKAGES_DIR SCREEN_CONFIG
. "$(dirname "$0")/common.sh"
packages=$1
screen=$(hand_over "$2")

shopt -s nullglob
archives=("$packages"/tecleon-*-portable.tar.gz)
[ "${#archives[@]}" -eq 1 ] || fail "wanted one portable archive in $packages, found ${#archives[@]}"
tar -xzf "${archives[0]}" -C "$scratch"
folder="$scratch/tecleon-6.6.3.1-portable"
[ -d "$folder" ] || fail "the archive does not hold the folder tecleon-6.6.3.1-portable"
printf '%s\n' LEEME.txt tecleon tecleon.png tecleon.sh tecleon_print.so tecleon_update.so >"$scratch/wanted"
ls "$folder" >"$scratch/found"
diff -u "$scratch/wanted" "$scratch/found" >&2 || fail "the portable folder holds other files"

moved="$scratch/Mis cosas/Tecleón portátil"
mkdir -p "$scratch/Mis cosas" "$scratch/bin" "$scratch/runtime"
chmod 700 "$scratch/runtime"
mv "$folder" "$moved"
ln -s "$moved/tecleon.sh" "$scratch/bin/tecleon"
progress="$moved/UsuariosTecleon.ini"
printf '[Ana]\r\nCurso=1\r\nLeccion=7\r\n' >"$progress"
cp "$progress" "$scratch/progress-before"

cd /
smoke_test "$scratch/bin/tecleon" HOME="$scratch" XDG_DATA_HOME="$scratch/datos" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM="offscreen:configfile=$screen"
expect_line "$scratch/smoke.out" "Progreso en: $progress"
cmp -s "$progress" "$scratch/progress-before" || fail "the start changed the progress file"
[ ! -e "$scratch/datos/Tecleon/UsuariosTecleon.ini" ] || fail "progress went to the data folder"

rm "$progress"
smoke_test "$moved/tecleon.sh" HOME="$scratch" XDG_DATA_HOME="$scratch/datos" \
    XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM="offscreen:configfile=$screen"
[ -f "$progress" ] || fail "no progress file written beside the program"

chmod a-x "$moved/tecleon"
status=0
"$moved/tecleon.sh" >"$scratch/noexec.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "launcher of a program it cannot run exited with $status"
expect_line "$scratch/noexec.out" "la carpeta no permite ejecutar programas"
echo "portable folder: progress beside the program"
