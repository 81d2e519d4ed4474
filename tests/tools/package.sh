#!/usr/bin/env bash
# CPack makes a Debian package of the build; it holds the program, its assets
# and the desktop files, installs under /usr and depends on the libraries the
# program links.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/pizza ./usr/share/pizza/assets/manifest.txt ./usr/share/pizza/assets/Main_screen_bg.jpg \
    ./usr/share/applications/org.pizzakitchen.PizzaKitchen.desktop \
    ./usr/share/metainfo/org.pizzakitchen.PizzaKitchen.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/org.pizzakitchen.PizzaKitchen.png \
    ./usr/share/man/man6/pizza.6 ./usr/share/doc/pizza-kitchen/LICENSE; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == pizza-kitchen ]] || fail "package name $(dpkg-deb -f "$deb" Package)"
echo "package: ok ($(du -h "$deb" | cut -f1))"
