#!/usr/bin/env bash
# The whole game, from a fresh install: stages 1 to 4 as in stages_1_to_4.sh; stage 5 (every page of
# the pizza picker looked at, pizza 4 picked on its page); stage 6 (the dough dragged onto the board,
# rolled, cut to pizza 4's shape, left through the Next button); stage 7 (all eight toppings, a few
# more taps, the ad on the ninth, left through the Next button); stage 8 (the pizza baked in five taps,
# left through the Next button). "pizza_level" is 7 after stage 6 and 8 after stage 7; it ends on the
# level map with every tile open, "pizza_level" = 8 and "pizza_no" = 4. Then, each from the save the
# one before left, the other six pizzas are picked and made through stages 5 to 8 again, each saving a
# picture of the baked pizza (--pictures).
# Set SHOT_DIR to keep the screenshots.
# Usage: whole_game.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"
source "$(dirname "$0")/lib/stages_1_to_4.bash"
source "$(dirname "$0")/lib/stages_5_to_8.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
shots=${SHOT_DIR:-$data/shots}
pictures=$data/pictures
mkdir -p "$shots"
trap 'rm -rf "$data"' EXIT

# Checks of one play's stage 8 in $out: five taps and the Next button's (over the open oven, it also
# closes the door) each click, the bursts play, and the map has every tile open.
check_stage_8() {
    local baking
    baking=$(sed -n '/^scene Oven_view$/,$p' <<<"$out")
    [[ $(grep -cxF "sound click.mp3" <<<"$baking") == 6 ]] || fail "expected six click.mp3 in stage 8"
    [[ $(grep -cxF "sound Particle_sound.mp3" <<<"$baking") == 1 ]] || fail "expected the tool burst"
    [[ $(grep -cxF "sound done.mp3" <<<"$baking") == 1 ]] || fail "expected the fanfare"
    expect "key pizza_level 8"
    for tile in 1 2 3 4 5 6 7 8; do
        [[ $(tree_line "level_$tile.png") == *" opacity=255 "* ]] || fail "tile $tile is not open"
    done
}

# Every screenshot named is a PNG.
check_shots() {
    local shot
    for shot in "$@"; do
        [[ $(head -c 4 "$shots/$shot.png" | od -An -c | tr -d ' ') == *PNG* ]] || fail "no screenshot $shot"
    done
}
shots_6_to_8() {
    local n=$1 step
    for step in stage6_dough_in_bowl stage6_before_rolling stage6_rolling stage6_rolled stage6_cut \
        stage7_plain stage7_four_toppings stage7_complete stage7_next_button stage8_start stage8_in_oven \
        stage8_closed stage8_baking stage8_out; do
        echo "pizza${n}_$step"
    done
}

# ---------------------------------------------------------------- from a fresh install, pizza 4

out=$("$pizza" --headless --script - --data-dir "$data" --assets "$assets" <<SCRIPT
$(stages_1_to_4_script)
$(stages_5_to_8_script)
SCRIPT
)

scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
expected="scene MainScreen scene LevelScreen scene Shopping_masala scene LevelScreen scene Shopping_vagetable"
expected+=" scene LevelScreen scene Cutting_view scene LevelScreen scene making_view scene LevelScreen"
expected+=" scene LevelScreen_2 scene pizza_base scene LevelScreen scene dress_up scene LevelScreen"
expected+=" scene Oven_view scene LevelScreen "
[[ $scenes == "$expected" ]] || fail "scenes were: $scenes"
expect "key pizza_no 4"
# The saved level after stage 6, after stage 7 and at the end.
levels=$(grep '^key pizza_level ' <<<"$out" | cut -d' ' -f3 | tr '\n' ' ')
[[ $levels == "7 8 8 " ]] || fail "pizza_level after stages 6, 7 and 8: $levels"
check_stage_8
! grep -q '^picture ' <<<"$out" || fail "a headless run without --pictures saved a picture"
# In the picker: three pages forward and two back, then the pick; stage 6 plays no sound.
picker=$(sed -n '/^scene LevelScreen_2$/,/^scene pizza_base$/p' <<<"$out")
[[ $(grep -cxF "sound Tap.mp3" <<<"$picker") == 5 ]] || fail "expected five Tap.mp3 in the picker"
[[ $(grep -cxF "sound Particle_sound.mp3" <<<"$picker") == 1 ]] || fail "expected one pick"
base=$(sed -n '/^scene pizza_base$/,/^scene LevelScreen$/p' <<<"$out")
! grep -q '^sound ' <<<"$base" || fail "stage 6 played a sound"
# In stage 7: eleven button taps, one ad on the ninth, one celebration and the Next button.
decorating=$(sed -n '/^scene dress_up$/,/^scene Oven_view$/p' <<<"$out")
[[ $(grep -cxF "sound touch.mp3" <<<"$decorating") == 11 ]] || fail "expected eleven touch.mp3"
[[ $(grep -cxF "host AppLovin_FullAd" <<<"$decorating") == 1 ]] || fail "expected one AppLovin_FullAd"
[[ $(grep -cxF "sound done.mp3" <<<"$decorating") == 2 ]] || fail "expected the fanfare and the Next button"
mapfile -t made < <(shots_6_to_8 4)
check_shots "${stages_1_to_4_shots[@]}" stage5_page_0 stage5_page_1 stage5_page_2 stage5_page_3 "${made[@]}"

# ---------------------------------------------------------------- the other six pizzas, from that save

for n in 1 2 3 5 6 7; do
    page=$(((n - 1) / 2))
    x=$((n % 2 == 1 ? 330 : 734))
    out=$("$pizza" --headless --script - --data-dir "$data" --assets "$assets" --pictures "$pictures" <<SCRIPT
wait 0.5
tap 695 225
wait 1.5
# a new run's map shows the first page: four pages on to tile 5
$(for _ in 1 2 3 4; do printf 'tap 950 400\nwait 1.1\n'; done)
tap 495 400
wait 1.5
$(for ((p = 0; p < page; ++p)); do printf 'tap 960 250\nwait 1.1\n'; done)
tap $x 260
$(stages_6_to_8_script "$n")
SCRIPT
    )
    scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
    expected="scene MainScreen scene LevelScreen scene LevelScreen_2 scene pizza_base scene LevelScreen"
    expected+=" scene dress_up scene LevelScreen scene Oven_view scene LevelScreen "
    [[ $scenes == "$expected" ]] || fail "pizza $n: scenes were: $scenes"
    expect "key pizza_no $n"
    check_stage_8
    # One picture of the baked pizza, where the line says.
    [[ $(grep -c '^picture ' <<<"$out") == 1 ]] || fail "pizza $n: expected one picture line"
    picture=$(grep '^picture ' <<<"$out" | cut -d' ' -f2-)
    [[ $picture == "$pictures"/pizza-*.png ]] || fail "pizza $n: picture saved as $picture"
    [[ $(head -c 4 "$picture" | od -An -c | tr -d ' ') == *PNG* ]] || fail "pizza $n: $picture is not a PNG"
    mapfile -t made < <(shots_6_to_8 "$n")
    check_shots "${made[@]}"
done
[[ $(find "$pictures" -name 'pizza-*.png' | wc -l) == 6 ]] || fail "expected six pictures in $pictures"

echo "the whole game and six replays: ok"
