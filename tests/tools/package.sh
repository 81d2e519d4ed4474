#!/usr/bin/env bash
# CPack makes a Debian package of the build; it holds the program (in /usr/games,
# built with the distribution's hardening), its assets and the desktop files,
# installs under /usr, depends on the libraries the program links, which this
# Debian release has, and lintian finds no error and no warning in it. dpkg installs it into a scratch
# root, where the installed program plays to stage 1.
# Usage: package.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/play_to_stage_1.bash"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.out" 2>&1 || fail "cpack: $(cat "$work/cpack.out")"
deb=$(ls "$work"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/pizza ./usr/share/pizza/assets/manifest.txt ./usr/share/pizza/assets/Main_screen_bg.jpg \
    ./usr/share/applications/org.pizzakitchen.PizzaKitchen.desktop \
    ./usr/share/metainfo/org.pizzakitchen.PizzaKitchen.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/org.pizzakitchen.PizzaKitchen.png \
    ./usr/share/man/man6/pizza.6.gz ./usr/share/doc/pizza-kitchen/LICENSE \
    ./usr/share/doc/pizza-kitchen/copyright ./usr/share/doc/pizza-kitchen/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == pizza-kitchen ]] || fail "package name $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section $(dpkg-deb -f "$deb" Section)"
[[ $(dpkg-deb -f "$deb" Recommends) == xdg-utils ]] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
! grep -q '^\./usr/bin/' <<<"$contents" || fail "the package still has /usr/bin"
lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.out")"

# Each dependency is a package this machine's Debian has, at a version it satisfies.
IFS=',' read -ra needs <<<"$depends"
for need in "${needs[@]}"; do
    read -r name relation version <<<"$(tr -d '()' <<<"$need")"
    have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "no package $name here"
    [[ -z $relation ]] || dpkg --compare-versions "$have" "$relation" "$version" ||
        fail "$name $have does not satisfy $relation $version"
done
# The long description: a summary line, then lines of one space and text (none shown verbatim).
description=$(dpkg-deb -f "$deb" Description)
[[ $(head -n 1 <<<"$description") == "Make a pizza in eight little kitchen games" ]] ||
    fail "summary: $(head -n 1 <<<"$description")"
if tail -n +2 <<<"$description" | grep -qv '^ [^ ]'; then
    fail "badly indented description: $description"
fi

# A real dpkg install into a scratch root (its libraries come from this machine), then a play.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.out" 2>&1 ||
    fail "dpkg -i: $(cat "$work/dpkg.out")"
[[ $(dpkg --root="$root" -s pizza-kitchen | grep '^Status:') == "Status: install ok installed" ]] ||
    fail "dpkg does not list the package as installed"
program=$root/usr/games/pizza
said=$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.pizzakitchen.PizzaKitchen.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $said"
readelf -d "$program" | grep -q 'R.*PATH' && fail "the program keeps a run path into the build"
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
# A release build's hardening: relocations read-only (relro) and bound at start (bind-now), a stack
# protector, and the C library's checked calls (fortify). Sanitizer builds go without.
cache=$build/CMakeCache.txt
release=$(grep -cE '^CMAKE_BUILD_TYPE:STRING=(Release|RelWithDebInfo|MinSizeRel)$' "$cache" || true)
unhardened=$(grep -cE '^PIZZA_SANITIZE:BOOL=ON$|^PIZZA_HARDEN:BOOL=OFF$' "$cache" || true)
if ((release == 1 && unhardened == 0)); then
    readelf -lW "$program" | grep -q GNU_RELRO || fail "no relro"
    readelf -dW "$program" | grep -qE 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' || fail "no bind-now"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
    grep -qE '__[a-z]+_chk\b' <<<"$symbols" || fail "no fortified calls"
fi
export HOME=$work/home XDG_DATA_HOME=$work/home/share XDG_DATA_DIRS=$work/none
mkdir -p "$HOME" && cd "$HOME"
play_to_stage_1 "$program" "$work/data"
echo "package: ok ($(du -h "$deb" | cut -f1))"
