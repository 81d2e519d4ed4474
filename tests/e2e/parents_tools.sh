#!/usr/bin/env bash
# The parents' tools on a real store: --unlock-all opens every tile of the map
# (also in a store no game has seen yet), --reset-progress forgets the progress
# but keeps the chosen language, and both say what they did and play nothing.
# Usage: parents_tools.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

play() { "$pizza" --headless --script - --data-dir "$data" --assets "$assets"; }
# The map after a start: every tile's tree line and the saved keys.
to_the_map() {
    play <<'SCRIPT'
wait 0.5
tap 695 225
wait 1.5
tree
keys
SCRIPT
}

said=$("$pizza" --unlock-all --data-dir "$data")
[[ $said == "pizza: every stage is open in $data/pizza.db" ]] || { out=$said; fail "--unlock-all said: $said"; }
out=$(to_the_map)
expect "key pizza_level 8"
expect "key temp 1"
for tile in 1 2 3 4 5 6 7 8; do
    [[ $(tree_line "level_$tile.png") == *" opacity=255 "* ]] || fail "tile $tile is not open"
done

# A chosen language stays; the progress goes.
play >/dev/null <<'SCRIPT'
wait 0.5
tap 955 700
wait 1.2
tap 310 340
wait 0.2
SCRIPT
said=$("$pizza" --reset-progress --data-dir "$data")
[[ $said == "pizza: progress forgotten in $data/pizza.db (7 saved values cleared; the chosen language stays)" ]] ||
    { out=$said; fail "--reset-progress said: $said"; }
out=$(play <<<'keys')
expect "key set_language 7"
expect "key pizza_level 1"
out=$(to_the_map)
[[ $(tree_line "level_2.png") == *" opacity=150 "* ]] || fail "tile 2 is still open"
echo "parents' tools: ok"
