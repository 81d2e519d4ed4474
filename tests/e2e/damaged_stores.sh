#!/usr/bin/env bash
# Damaged and unusable stores, one pattern a case: the game starts on each
# (status 0), keeps one event a line, and either keeps the child's progress
# or starts afresh with the old file kept aside, as the table says.
# Usage: damaged_stores.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work" # the read-only cases run as another user when this runs as root
fail() { echo "FAIL: $*"; exit 1; }

# Runs the game as a user to whom read-only means read-only (root writes anywhere).
as_player() {
    if [[ $(id -u) -eq 0 ]]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

page=4096
damage() { # PATTERN DATA_DIR
    local db="$2/pizza.db"
    case $1 in
    empty) : >"$db" ;;
    truncated) truncate -s $((page + 100)) "$db" ;;
    random) head -c $((4 * page)) /dev/urandom >"$db" ;;
    zeroed-header) dd if=/dev/zero of="$db" bs=100 count=1 conv=notrunc status=none ;;
    zeroed-middle-page) dd if=/dev/zero of="$db" bs=$page seek=2 count=1 conv=notrunc status=none ;;
    garbage-wal) head -c 10000 /dev/urandom >"$db-wal" ;;
    store-is-a-folder) rm "$db" && mkdir "$db" ;;
    read-only-folder) chmod 555 "$2" ;;
    read-only-file) chmod 444 "$db" && chmod 777 "$2" ;;
    data-dir-is-a-file) rm -rf "$2" && echo "not a folder" >"$2" ;;
    esac
}

# pattern | pizza_level seen after the damage (3 = progress kept) | log line (extended regex)
cases=(
    "empty|1|"
    "truncated|1|save store .* is unreadable .*; kept as .*pizza.db.corrupt-"
    "random|1|save store .* is unreadable .*; kept as .*pizza.db.corrupt-"
    "zeroed-header|1|save store .* is unreadable .*; kept as .*pizza.db.corrupt-"
    "zeroed-middle-page|1|save store .* is unreadable .*; kept as .*pizza.db.corrupt-"
    "garbage-wal|3|"
    "store-is-a-folder|1|save store .* is unreadable .*; kept as .*pizza.db.corrupt-"
    "read-only-folder|3|save store .* cannot be written .*; its values are used and changes kept in memory only"
    "read-only-file|3|save store .* cannot be written .*; its values are used and changes kept in memory only"
    "data-dir-is-a-file|1|save store .* cannot be opened .*; keeping values in memory only"
)
for case in "${cases[@]}"; do
    IFS='|' read -r pattern level line <<<"$case"
    data="$work/$pattern"
    # A store with enough keys to span several pages, and stage 3 unlocked.
    printf 'wait 0.1\n' | "$pizza" --script - --assets "$assets" --data-dir "$data" >/dev/null || fail "set-up"
    sqlite3 "$data/pizza.db" "UPDATE kv SET value = 3 WHERE key = 'pizza_level';
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
        INSERT INTO kv SELECT 'filler' || i, i FROM n;"
    damage "$pattern" "$data"
    # The damage, too, is the player's own (a WAL only root may write is another case: read-only).
    [[ $(id -u) -eq 0 ]] && chown -R 65534:65534 "$data"
    out=$(printf 'keys\ntap 695 225\nwait 1.5\nkeys\n' |
        as_player "$pizza" --script - --assets "$assets" --data-dir "$data" 2>"$work/err")
    status=$?
    [[ $status -eq 0 ]] || fail "$pattern: status $status: $(cat "$work/err")"
    bad=$(grep -cvE '^(log|host|sound|scene|key) ' <<<"$out")
    [[ $bad -eq 0 ]] || fail "$pattern: $bad lines are not events: $(grep -vE '^(log|host|sound|scene|key) ' <<<"$out" | head -3)"
    grep -qx "key pizza_level $level" <<<"$out" || fail "$pattern: pizza_level is not $level: $(grep pizza_level <<<"$out")"
    grep -qx "scene LevelScreen" <<<"$out" || fail "$pattern: the level map did not open"
    if [[ -n $line ]]; then
        [[ $(grep -cE "^log $line" <<<"$out") -eq 1 ]] || fail "$pattern: no single \"$line\": $(grep store <<<"$out")"
    else
        ! grep -q 'save store' <<<"$out" || fail "$pattern: unexpected $(grep 'save store' <<<"$out")"
    fi
done
echo ok
