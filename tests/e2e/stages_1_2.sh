#!/usr/bin/env bash
# From a fresh install: main screen, level map, tile 1; stage 1 played to the
# end by dragging the six listed spices onto the trolley (one unlisted spice
# too, which must not count), home through the settings panel; tile 2 and
# stage 2 the same way with the six vegetables. Ends on the level map with
# "pizza_level" = 3 and tile 3 open.
# Usage: stages_1_2.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$("$pizza" --headless --script - --data-dir "$data" --assets "$assets" <<'SCRIPT'
wait 0.5
# play, then tile 1
tap 695 225
wait 1.5
tap 495 400
wait 1.5
# a spice that is not on the list goes back to its shelf
drag 997 360 565 259 0.5
# the six listed kinds, each from a different copy
drag 990 198 565 259 0.5
drag 155 110 565 259 0.5
drag 863 128 565 259 0.5
drag 257 482 565 259 0.5
drag 56 201 565 259 0.5
drag 151 359 565 259 0.5
# the 2.5 s pause, then the panel fans out; its home button
wait 4
tap 150 720
wait 1.5
# the map scrolls to page 1, where tile 2 is open
wait 1
tap 495 400
wait 1.5
# the six vegetables, in another order
drag 280 339 284 223 0.5
drag 140 545 284 223 0.5
drag 484 338 284 223 0.5
drag 478 542 284 223 0.5
drag 98 341 284 223 0.5
drag 310 541 284 223 0.5
# the burst at 2 s, the panel at 5 s; its home button lies to the left
wait 6.5
tap 794 100
wait 1.5
# the map scrolls to page 2 in 1 s
wait 2.5
tree
keys
SCRIPT
)

scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
[[ $scenes == "scene MainScreen scene LevelScreen scene Shopping_masala scene LevelScreen scene Shopping_vagetable scene LevelScreen " ]] ||
    fail "scenes were: $scenes"
expect "key pizza_level 3"
[[ $(count "sound chack.mp3") == 12 ]] || fail "expected 12 purchases"
# One fanfare for stage 1, two for stage 2.
[[ $(count "sound done.mp3") == 3 ]] || fail "expected three done.mp3"

# The map shows page 2: tiles 1 to 3 open, tile 4 dimmed.
grep -qE '^ *ColorLayer pos=-2048,0 ' <<<"$out" || fail "the map is not on page 2"
for tile in 1 2 3; do
    [[ $(tree_line "level_$tile.png") == *" opacity=255 "* ]] || fail "tile $tile is not open"
done
[[ $(tree_line "level_4.png") == *" opacity=150 "* ]] || fail "tile 4 is open"

echo "stages 1 and 2: ok"
