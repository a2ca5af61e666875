#!/bin/bash
# The .deb: its fields and files, then the program unpacked from it with dpkg -x into a scratch
# root that the learner cannot write, as an installed program in /usr/bin is: it starts
# offscreen, loads lesson 1, keeps its progress file in the learner's data folder and quits.
# Usage: deb_test.sh PACKAGES_DIR SCREEN_CONFIG
. "$(dirname "$0")/common.sh"
packages=$1
screen=$(hand_over "$2")

shopt -s nullglob
debs=("$packages"/tecleon_*.deb)
[ "${#debs[@]}" -eq 1 ] || fail "wanted one tecleon .deb in $packages, found ${#debs[@]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = tecleon ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 6.6.3.1 ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries dpkg-shlibdeps finds, and what Qt loads without a link: fonts, Wayland, texts.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcurl4 \
    libproxy1v5 ca-certificates fonts-liberation2 qt6-wayland qt6-translations-l10n; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

[[ ", $(dpkg-deb -f "$deb" Recommends)," == *", libqt6sql6-psql,"* ]] ||
    fail "Recommends lacks the PostgreSQL driver of the class server"

dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' >"$scratch/contents"
if grep -qv '^\./usr/' "$scratch/contents"; then
    fail "files outside /usr: $(grep -v '^\./usr/' "$scratch/contents")"
fi
expect_line "$scratch/contents" ./usr/bin/tecleon
expect_line "$scratch/contents" ./usr/lib/tecleon/tecleon_update.so
expect_line "$scratch/contents" ./usr/lib/tecleon/tecleon_print.so
expect_line "$scratch/contents" ./usr/share/applications/
expect_line "$scratch/contents" ./usr/share/tecleon/aula.sql

root="$scratch/root"
home="$scratch/home"
dpkg -x "$deb" "$root"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
if [ "$(id -u)" -eq 0 ]; then
    # root may write anywhere; a learner may not write /usr/bin.
    chown -R nobody "$home"
    run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
    chmod -R a-w "$root/usr"
    cleanup_hooks="restore_write"
    restore_write() { chmod -R u+w "$root"; }
fi

smoke_test "$root/usr/bin/tecleon" HOME="$home" XDG_DATA_HOME="$home/datos" \
    XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM="offscreen:configfile=$screen"
expect_line "$scratch/smoke.out" "Progreso en: $home/datos/Tecleon/UsuariosTecleon.ini"
[ -f "$home/datos/Tecleon/UsuariosTecleon.ini" ] || fail "no progress file in the data folder"
[ ! -e "$root/usr/bin/UsuariosTecleon.ini" ] || fail "progress file written into /usr/bin"
echo "deb: $(wc -l <"$scratch/contents") files; unpacked program started and quit"
