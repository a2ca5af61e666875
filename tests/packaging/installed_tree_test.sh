#!/bin/bash
# cmake --install lays out the freedesktop tree, and the desktop entry, the AppStream file and
# the man page pass their validators.
# Usage: installed_tree_test.sh BUILD_DIR APPLICATION_ID
. "$(dirname "$0")/common.sh"
build=$1
id=$2
prefix="$scratch/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

sizes="16 22 24 32 48 64 128 256"
{
    echo bin/tecleon
    echo lib/tecleon/tecleon_print.so
    echo lib/tecleon/tecleon_update.so
    echo "share/applications/$id.desktop"
    for size in $sizes; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo share/man/man1/tecleon.1.gz
    echo "share/metainfo/$id.metainfo.xml"
    echo share/tecleon/aula.sql
} | sort >"$scratch/wanted"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed"
diff -u "$scratch/wanted" "$scratch/installed" >&2 || fail "the installed files are not the tree above"
[ -x "$prefix/bin/tecleon" ] || fail "bin/tecleon is not executable"

for size in $sizes; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    # The width and height are the two big-endian words after the IHDR tag.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
        fail "$size-pixel icon is ${width}x${height}"
done

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
[ ! -s "$scratch/desktop.log" ] || fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
expect_line "$desktop" "Icon=$id"
expect_line "$desktop" "Exec=tecleon"
expect_line "$desktop" "Categories=Education;"
expect_line "$desktop" "Keywords=mecanografía;teclado;escribir;"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
expect_line "$metainfo" "<id>$id</id>"
expect_line "$metainfo" "<launchable type=\"desktop-id\">$id.desktop</launchable>"
expect_line "$metainfo" '<release version="6.6.3.1"'

# man's own check of the page: groff warnings are printed, the page itself is not.
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/man/man1/tecleon.1.gz" 2>"$scratch/man.log" >/dev/null
[ ! -s "$scratch/man.log" ] || fail "man page warnings: $(cat "$scratch/man.log")"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/tecleon.1.gz" >"$scratch/man.txt" 2>&1
expect_line "$scratch/man.txt" "tecleon - curso de mecanografía en español"
expect_line "$scratch/man.txt" "UsuariosTecleon.ini"
echo "installed tree: $(wc -l <"$scratch/installed") files, validators clean"
