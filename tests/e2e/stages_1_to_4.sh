#!/usr/bin/env bash
# From a fresh install: stages 1 and 2 as in stages_1_2.sh, then stage 3 (all six ingredients
# prepared: the knife ones cut with a knife drag, the cheese and the egg on their own) and stage 4
# (the six ingredients dragged into the bowl in their fixed order), each left through the settings
# panel's home button. Ends on the level map with "pizza_level" = 5. Screenshots are taken in the
# middle of the cutting and the pouring; set SHOT_DIR to keep them.
# Usage: stages_1_to_4.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"
source "$(dirname "$0")/lib/stages_1_to_4.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
shots=${SHOT_DIR:-$data/shots}
mkdir -p "$shots"
trap 'rm -rf "$data"' EXIT

out=$("$pizza" --headless --script - --data-dir "$data" --assets "$assets" <<SCRIPT
$(stages_1_to_4_script)
tree
keys
SCRIPT
)

scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
expected="scene MainScreen scene LevelScreen scene Shopping_masala scene LevelScreen scene Shopping_vagetable"
expected+=" scene LevelScreen scene Cutting_view scene LevelScreen scene making_view scene LevelScreen "
[[ $scenes == "$expected" ]] || fail "scenes were: $scenes"
expect "key pizza_level 5"
# Stage 3: four knife cuts and the grating chop to the same sound; one egg.
[[ $(count "sound Cream_playing.mp3") == 5 ]] || fail "expected five Cream_playing.mp3"
expect "sound egg.mp3"
# One fanfare for stage 1, two for stage 2, one for stage 3.
[[ $(count "sound done.mp3") == 4 ]] || fail "expected four done.mp3"
# Tiles 1 to 5 open on the map.
for tile in 1 2 3 4 5; do
    [[ $(tree_line "level_$tile.png") == *" opacity=255 "* ]] || fail "tile $tile is not open"
done
[[ $(tree_line "level_6.png") == *" opacity=150 "* ]] || fail "tile 6 is open"
for shot in "${stages_1_to_4_shots[@]}"; do
    [[ $(head -c 4 "$shots/$shot.png" | od -An -c | tr -d ' ') == *PNG* ]] || fail "no screenshot $shot"
done

echo "stages 1 to 4: ok"
