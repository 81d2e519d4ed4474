#!/usr/bin/env bash
# From a fresh install: stages 1 to 4 as in stages_1_to_4.sh, then stage 5 (every page of the
# pizza picker looked at, pizza 4 picked on its page) and stage 6 (the dough dragged onto the board,
# rolled, cut to pizza 4's shape, left through the Next button) and stage 7 (all eight toppings, a
# few more taps, the ad on the ninth, left through the Next button). Ends on the level map with
# "pizza_level" = 8 and "pizza_no" = 4. Set SHOT_DIR to keep the screenshots.
# Usage: stages_1_to_7.sh PIZZA ASSET_DIR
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
# ---- stage 5: the map has scrolled to tile 5
wait 2
tap 495 400
wait 1.5
screenshot $shots/stage5_page_0.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_1.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_2.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_3.png
# back two pages to pizzas 3 and 4; pizza 4 is on the right
tap 75 250
wait 1.1
tap 75 250
wait 1.1
tap 734 260
# ---- stage 6: built with the fade; the bowl is in at 2 s, the board at 4 s
wait 4.5
screenshot $shots/stage6_dough_in_bowl.png
drag 280 223 666 262 0.5
wait 2.1
screenshot $shots/stage6_before_rolling.png
tap 672 272
wait 4
screenshot $shots/stage6_rolling.png
wait 6.5
screenshot $shots/stage6_rolled.png
wait 0.7
tap 957 452
wait 1.6
screenshot $shots/stage6_cut.png
tap 512 536
# ---- stage 7: the map scrolls from the first page to tile 7's, 1 s after it is built, in 3 s
wait 5
tap 495 400
wait 1.5
screenshot $shots/stage7_plain.png
# the eight toppings, kinds 2 to 9, in the arc from the left over the top to the right
tap 144 219
tap 196 371
tap 309 470
tap 469 516
wait 0.5
screenshot $shots/stage7_four_toppings.png
tap 645 507
tap 783 468
tap 892 373
tap 921 246
wait 0.3
screenshot $shots/stage7_complete.png
# the ninth button tap asks for the ad; the board and the cloth change too
tap 144 219
tap 954 100
tap 133 63
# the Next button grows in 2.5 to 3.5 s after the eighth topping
wait 3.5
screenshot $shots/stage7_next_button.png
tap 200 650
wait 1.5
tree
keys
SCRIPT
)

scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
expected="scene MainScreen scene LevelScreen scene Shopping_masala scene LevelScreen scene Shopping_vagetable"
expected+=" scene LevelScreen scene Cutting_view scene LevelScreen scene making_view scene LevelScreen"
expected+=" scene LevelScreen_2 scene pizza_base scene LevelScreen scene dress_up scene LevelScreen "
[[ $scenes == "$expected" ]] || fail "scenes were: $scenes"
expect "key pizza_level 8"
expect "key pizza_no 4"
# In the picker: three pages forward and two back, then the pick; stage 6 plays no sound.
picker=$(sed -n '/^scene LevelScreen_2$/,/^scene pizza_base$/p' <<<"$out")
[[ $(grep -cxF "sound Tap.mp3" <<<"$picker") == 5 ]] || fail "expected five Tap.mp3 in the picker"
[[ $(grep -cxF "sound Particle_sound.mp3" <<<"$picker") == 1 ]] || fail "expected one pick"
base=$(sed -n '/^scene pizza_base$/,/^scene LevelScreen$/p' <<<"$out")
! grep -q '^sound ' <<<"$base" || fail "stage 6 played a sound"
# In stage 7: eleven button taps, one ad on the ninth, one celebration and the Next button.
decorating=$(sed -n '/^scene dress_up$/,$p' <<<"$out")
[[ $(grep -cxF "sound touch.mp3" <<<"$decorating") == 11 ]] || fail "expected eleven touch.mp3"
[[ $(grep -cxF "host AppLovin_FullAd" <<<"$decorating") == 1 ]] || fail "expected one AppLovin_FullAd"
[[ $(grep -cxF "sound done.mp3" <<<"$decorating") == 2 ]] || fail "expected the fanfare and the Next button"
for tile in 7 8; do
    [[ $(tree_line "level_$tile.png") == *" opacity=255 "* ]] || fail "tile $tile is not open"
done
for shot in "${stages_1_to_4_shots[@]}" stage5_page_0 stage5_page_1 stage5_page_2 stage5_page_3 \
    stage6_dough_in_bowl stage6_before_rolling stage6_rolling stage6_rolled stage6_cut stage7_plain \
    stage7_four_toppings stage7_complete stage7_next_button; do
    [[ $(head -c 4 "$shots/$shot.png" | od -An -c | tr -d ' ') == *PNG* ]] || fail "no screenshot $shot"
done

echo "stages 1 to 7: ok"
