#!/usr/bin/env bash
# The grown-ups' question is drawn in every language with the game's fonts and no missing glyph:
# the generator draws the gate's images, and refuses, naming the image, when a glyph is missing
# or a font falls back (here: only DejaVu is visible, which has no Japanese and no Devanagari,
# and is not the font the game's Arabic uses).
# Usage: gate_glyphs.sh ASSET_GENERATOR
set -uo pipefail
generator=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$generator" --out "$work/gate" --group gate >/dev/null 2>"$work/err" || fail "the gate: $(cat "$work/err")"
for code in ar de en es fr hi it ja ko ru zh; do
    for stem in gate_quit gate_page gate_no; do
        [[ -s $work/gate/${stem}_$code.png ]] || fail "no ${stem}_$code.png"
    done
done

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
if FONTCONFIG_FILE=$work/fonts.conf "$generator" --out "$work/fallback" --group gate >/dev/null 2>"$work/err"; then
    fail "the gate was drawn without the game's fonts"
fi
for expected in "gate_quit_ar.png: gate text fell back from Noto Sans Arabic to DejaVu Sans" \
    "gate_quit_ja.png: gate text in Noto Sans CJK JP lacks" "gate_no_hi.png: gate text in Noto Sans Devanagari lacks"; do
    grep -qF "error: $expected" "$work/err" || fail "no \"$expected\" in: $(head -n 5 "$work/err")"
done
echo ok
