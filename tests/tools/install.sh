#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed program from
# another folder: it finds its own assets, reaches stage 1, and without them it
# says so and exits. The installed desktop entry, metainfo and icons pass the
# desktop's own validators.
# Usage: install.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/play_to_stage_1.bash"
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
app_id=org.pizzakitchen.PizzaKitchen
# Nothing outside the prefix may supply the assets.
export HOME=$work/home XDG_DATA_HOME=$work/home/share XDG_DATA_DIRS=$work/none
mkdir -p "$work/elsewhere" "$HOME" && cd "$work/elsewhere"

play_to_stage_1 "$prefix/bin/pizza" "$work/data"
grep -q '^log missing' <<<"$out" && fail "the installed program misses files: $(grep '^log missing' <<<"$out")"

# A program copied away from its assets tells why it cannot play.
cp "$prefix/bin/pizza" "$work/elsewhere/pizza"
if "$work/elsewhere/pizza" --headless --data-dir "$work/data" >/dev/null 2>"$work/err"; then
    fail "a program without assets ran"
fi
grep -q "assets are missing" "$work/err" || fail "no word about the missing assets: $(cat "$work/err")"
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "more than one line: $(cat "$work/err")"

# The same program finds assets installed for the user alone, or in any of the shared data folders.
first_scene() { "$work/elsewhere/pizza" --script - --data-dir "$work/data" <<<'wait 0.1' | grep -m 1 '^scene '; }
mkdir -p "$XDG_DATA_HOME/pizza"
ln -s "$prefix/share/pizza/assets" "$XDG_DATA_HOME/pizza/assets"
[[ $(first_scene) == "scene MainScreen" ]] || fail "the assets in \$XDG_DATA_HOME were not found"
rm "$XDG_DATA_HOME/pizza/assets"
mkdir -p "$work/shared/pizza"
ln -s "$prefix/share/pizza/assets" "$work/shared/pizza/assets"
[[ $(XDG_DATA_DIRS=$work/none:$work/shared first_scene) == "scene MainScreen" ]] ||
    fail "the assets in \$XDG_DATA_DIRS were not found"

# The standard validators; a failing one shows what it found.
validate() { local said; said=$("$@" 2>&1) || fail "$* says: $said"; }
validate desktop-file-validate "$prefix/share/applications/$app_id.desktop"
validate appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"
# The metainfo together with the desktop entry and the icons it names.
validate appstreamcli validate-tree --no-net "$prefix"
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $size: $(file "$icon")"
done
[[ -s $prefix/share/man/man6/pizza.6.gz ]] || fail "no man page"
zgrep -q 'headless' "$prefix/share/man/man6/pizza.6.gz" || fail "the man page lacks the options"
for section in KEYS FILES ENVIRONMENT "EXIT STATUS" COPYRIGHT; do
    zgrep -q "^\.SH \"\?$section\"\?\$" "$prefix/share/man/man6/pizza.6.gz" || fail "the man page lacks $section"
done
echo "install: ok"
