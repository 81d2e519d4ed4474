#!/usr/bin/env bash
# The asset generator's command line: bad options and values print an error and
# the usage line on standard error and exit with status 2; good ones work.
# Usage: generator_options.sh ASSET_GENERATOR
set -uo pipefail
generator=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bad=(
    ""
    "--bogus"
    "--out"
    "--list --jobs x"
    "--list --jobs -1"
    "--list --jobs 2000"
    "--list=yes"
    "--sheet out.png"
    "--list stray.png"
    "--android-res"
    "--android-res res --out assets"
    "--android-res res --group icon"
    "--strip out.png"
    "--strip a.png --sheet b.png x.png"
    "--crop 0,0,4,4 x.png"
    "--strip out.png --crop 0,0 x.png"
    "--strip out.png --crop 0,0,0,4 x.png"
    "--strip out.png --crop 0,0,4,4,4 x.png"
)
failed=0
for args in "${bad[@]}"; do
    # shellcheck disable=SC2086  # the case is a word list on purpose
    "$generator" $args >"$work/out" 2>"$work/err"
    status=$?
    if [[ $status -ne 2 || -s "$work/out" ]] || ! grep -q '^error: ' "$work/err" ||
        ! grep -q '^usage: asset_generator' "$work/err"; then
        echo "asset_generator $args: status $status"
        cat "$work/err"
        failed=1
    fi
done

for args in "--list" "--list --jobs 3" "--list --jobs=0 --group titles"; do
    # shellcheck disable=SC2086
    if ! "$generator" $args >"$work/out" 2>"$work/err" || ! grep -q '\.png ' "$work/out"; then
        echo "asset_generator $args failed:"
        cat "$work/err"
        failed=1
    fi
done
# --sheet lays out --columns thumbnails a row: three pictures in one column stand taller than wide.
width_height() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $2 * 65536 + $3 * 256 + $4, $6 * 65536 + $7 * 256 + $8 }'; }
if "$generator" --preview "$work/preview" --group icon >/dev/null 2>"$work/err"; then
    pictures=("$work"/preview/*.png)
    "$generator" --sheet "$work/column.png" --columns 1 "${pictures[@]:0:3}" >/dev/null 2>"$work/err"
    read -r w h < <(width_height "$work/column.png")
    if [[ ${#pictures[@]} -lt 3 || ! $h -gt $w ]]; then
        echo "--sheet --columns 1 of three pictures is ${w}x${h}"
        failed=1
    fi
    # --strip lays the frames side by side with a 6-pixel gap, --crop cuts each to its W x H.
    "$generator" --strip "$work/row.png" --crop 2,2,10,8 "${pictures[@]:0:3}" >/dev/null 2>"$work/err"
    read -r w h < <(width_height "$work/row.png")
    "$generator" --strip "$work/rows.png" --crop 2,2,10,8 --columns 2 "${pictures[@]:0:3}" >/dev/null 2>>"$work/err"
    read -r w2 h2 < <(width_height "$work/rows.png")
    if [[ "$w $h $w2 $h2" != "54 20 38 34" ]]; then
        echo "--strip of three 10x8 crops is ${w}x${h} in a row and ${w2}x${h2} in rows of two:"
        cat "$work/err"
        failed=1
    fi
else
    echo "asset_generator --preview failed:"
    cat "$work/err"
    failed=1
fi
# The Android app's launcher icons are not the game's: only --android-res writes them, into res/ folders.
if "$generator" --list | grep -q ' android_res$'; then
    echo "the asset folder would hold the Android icons"
    failed=1
fi
if ! "$generator" --android-res "$work/res" >/dev/null 2>"$work/err" ||
    [[ $(find "$work/res" -type f | wc -l) -ne 20 || ! -f "$work/res/mipmap-xxxhdpi/ic_launcher_foreground.png" ]]; then
    echo "--android-res did not write the 20 launcher icons:"
    cat "$work/err"
    failed=1
fi
"$generator" --help | grep -q -- '--jobs' || { echo "--help does not mention --jobs"; failed=1; }
exit $failed
