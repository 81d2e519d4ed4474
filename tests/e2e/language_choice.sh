#!/usr/bin/env bash
# From a fresh install: main screen, play, level map, back, then language 7
# through the main screen's language button. Every later start shows title 7,
# whatever the device language.
# Usage: language_choice.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

run() {
    local language=$1
    "$pizza" --headless --script - --data-dir "$data" --assets "$assets" --device-language "$language"
}

expect_image() { grep -qF -- "$1" <<<"$out" || fail "no $1 in the tree"; }
refuse_image() { ! grep -qF -- "$1" <<<"$out" || fail "$1 is still shown"; }

out=$(run fr <<'EOF'
wait 0.5
tree
# play, then the level map's back key
tap 695 225
wait 1.5
back
wait 1.5
# the language button, then button 7 once the buttons have appeared
tap 955 700
wait 1.2
tap 310 340
wait 0.2
tree
keys
EOF
)

scenes=$(grep '^scene ' <<<"$out" | tr '\n' ' ')
[[ $scenes == "scene MainScreen scene LevelScreen scene MainScreen scene MainScreen " ]] ||
    fail "scenes were: $scenes"
expect "host showFullAd"
expect "log Android full screen called"
expect "log lang_id6"
expect "key set_language 7"
expect_image "Language_title_4.png"  # the French title before the pick
expect_image "Language_title_7.png"

for language in fr ja es en pt; do
    out=$(run "$language" <<'EOF'
wait 0.5
tree
keys
EOF
)
    expect "scene MainScreen"
    expect "key set_language 7"
    expect_image "Language_title_7.png"
    for other in 1 2 3 4 5 6 8 9 10 11; do
        refuse_image "Language_title_$other.png"
    done
done

echo "language choice: ok"
