#!/usr/bin/env bash
# The software-centre screenshots come from the automation interface: the script that
# scripts/screenshots runs writes every image the metainfo names, at the size it states.
# Usage: metainfo_screenshots.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
desktop=$(cd "$(dirname "$0")/../../app/desktop" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/shots" && cd "$work/shots"
"$pizza" --script "$desktop/screenshots.script" --assets "$assets" --data-dir "$work/data" >"$work/out" 2>&1 ||
    fail "the screenshot script failed: $(tail -n 5 "$work/out")"
images=$(grep -o '<image type="source" width="[0-9]*" height="[0-9]*">[^<]*</image>' \
    "$desktop/pizza.metainfo.xml.in")
[[ -n $images ]] || fail "the metainfo names no screenshot"
while read -r image; do
    [[ $image =~ width=\"([0-9]+)\"\ height=\"([0-9]+)\"\>[^\<]*/screenshots/([^/<]+)\< ]] ||
        fail "not a screenshots/ image: $image"
    name=${BASH_REMATCH[3]}
    size="${BASH_REMATCH[1]} x ${BASH_REMATCH[2]}"
    file "$name" 2>/dev/null | grep -q "PNG image data, $size," || fail "$name is not a $size PNG: $(file "$name")"
done <<<"$images"
echo ok
