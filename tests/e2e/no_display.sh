#!/usr/bin/env bash
# Without a display the program says so and exits instead of playing in a
# window nobody can see.
# Usage: no_display.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 \
    "$pizza" --nosound --assets "$assets" --data-dir "$work/data" 2>"$work/err" >/dev/null
status=$?
[[ $status -eq 1 ]] || { echo "expected status 1, got $status"; cat "$work/err"; exit 1; }
grep -q -- '--headless' "$work/err" || { echo "no hint at --headless:"; cat "$work/err"; exit 1; }
echo ok
