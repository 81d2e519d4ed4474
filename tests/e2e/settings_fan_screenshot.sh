#!/usr/bin/env bash
# A headless script taps the main screen's Settings button, waits for the fan
# and takes a screenshot: the buttons stand in a row to the right.
# Usage: settings_fan_screenshot.sh PIZZA ASSET_DIR
set -euo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/fan.txt" <<SCRIPT
# open the settings fan on the main screen
wait 0.2
tap 100 100
wait 1.5
tree
screenshot $work/fan.png
keys
SCRIPT

"$pizza" --headless --script "$work/fan.txt" --assets "$assets" --data-dir "$work/data" >"$work/out"

expect() { grep -qxF -- "$1" "$work/out" || { echo "missing output line: $1"; exit 1; }; }
expect "scene MainScreen"
expect "host moreGames"
expect "sound Tap.mp3"
expect "key temp 1"
# The share button (tag 5) has moved 400 points to the right of the stack.
grep -qE '^      Menu pos=500,100 .* tag=5 ' "$work/out" || { echo "fan not open"; grep 'Menu' "$work/out"; exit 1; }

[[ -s "$work/fan.png" ]] || { echo "no screenshot"; exit 1; }
[[ $(head -c 8 "$work/fan.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "not a PNG"; exit 1; }
echo ok
