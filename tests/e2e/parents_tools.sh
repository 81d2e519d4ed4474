#!/usr/bin/env bash
# The parents' tools on a real store: --unlock-all opens every tile of the map
# (also in a store no game has seen yet), --reset-progress forgets the progress
# but keeps the chosen language, and both say what they did and play nothing.
# A store they cannot write is left as it is, with one line saying why and status 1.
# Usage: parents_tools.sh PIZZA ASSET_DIR
set -euo pipefail
source "$(dirname "$0")/lib/play_output.bash"

pizza=$1
assets=$2
data=$(mktemp -d)
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
chmod 755 "$data" # the read-only case runs as another user when this runs as root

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

# Read-only means read-only only to a user other than root.
as_parent() {
    if [[ $(id -u) -eq 0 ]]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}
locked=$data/locked
"$pizza" --unlock-all --data-dir "$locked" >/dev/null
[[ $(id -u) -eq 0 ]] && chown -R 65534:65534 "$locked"
chmod 444 "$locked/pizza.db"
echo "a file where the folder should be" >"$data/not-a-folder"
for dir in "$locked" "$data/not-a-folder"; do
    for tool in --reset-progress --unlock-all; do
        status=0
        said=$(as_parent "$pizza" $tool --data-dir "$dir" 2>"$data/err") || status=$?
        out=$(cat "$data/err")
        [[ $status -eq 1 && -z $said ]] || fail "$tool on $dir: status $status, said: $said"
        # One line, with SQLite's reason.
        [[ $out == "pizza: cannot change the saved progress in $dir/pizza.db ("?*")" && $out != *$'\n'* ]] ||
            fail "$tool on $dir said on standard error: $out"
    done
done
[[ $(sqlite3 "$locked/pizza.db" "SELECT value FROM kv WHERE key = 'pizza_level'") == 8 ]] ||
    { out=""; fail "the read-only store changed"; }
echo "parents' tools: ok"
