#!/usr/bin/env bash
# Scripts from a file and from standard input; a malformed line stops the run
# with "error: LINE: message" and status 2; progress survives between runs.
# Usage: script_errors.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$pizza" --headless --assets "$assets" --data-dir "$work/data" "$@"; }
fail() { echo "$*"; exit 1; }

printf 'wait 0.1\nfly 1 2\nkeys\n' >"$work/bad.txt"
run --script "$work/bad.txt" >"$work/out" 2>"$work/err"
[[ $? -eq 2 ]] || fail "malformed line: expected status 2"
[[ $(cat "$work/err") == "error: 2: unknown command: fly" ]] || fail "unexpected error: $(cat "$work/err")"
grep -q '^key ' "$work/out" && fail "lines after the error ran"

run --script "$work/missing.txt" >/dev/null 2>"$work/err"
[[ $? -eq 2 ]] || fail "missing script: expected status 2"

# Standard input; the keys written by the first run are there in the second.
printf 'keys\n' | run --script - >"$work/out" || fail "stdin script failed"
grep -qx 'key pizza_level 1' "$work/out" || fail "no keys from stdin script"
printf 'keys\n' | run --script - --host-scale 0.9 --device-language fr >"$work/out2" || fail "second run failed"
diff <(grep '^key ' "$work/out") <(grep '^key ' "$work/out2") || fail "keys changed on a second launch"

printf 'wait 0.1\n' | run --script - --host-scale 0.9 >"$work/out3" || fail "scaled run failed"
grep -qx 'log zentar_VIEW_SCALE= 0.900000' "$work/out3" || fail "host scale not applied"
printf 'wait 0.1\n' | run --script - --host-lacks getScaleLevel >"$work/out4" || fail "lacking host run failed"
grep -q 'host method not found: .*getScaleLevel' "$work/out4" || fail "--host-lacks had no effect"

# A script that cannot be read is an error, not an empty script: status 2, one line saying why.
run --script - <"$work" >/dev/null 2>"$work/err"
[[ $? -eq 2 ]] || fail "standard input a folder: expected status 2"
[[ $(cat "$work/err") == "pizza: cannot read the script (Is a directory)" ]] || fail "folder: $(cat "$work/err")"
run --script /proc/self/mem >/dev/null 2>"$work/err"
[[ $? -eq 2 ]] || fail "a script that fails to read: expected status 2"
[[ $(cat "$work/err") == "pizza: cannot read the script (Input/output error)" ]] || fail "read error: $(cat "$work/err")"

# A long malformed line is quoted in part only.
{ printf 'wait 0.1\n'; head -c 5000000 /dev/zero | tr '\0' x; printf '\n'; } >"$work/long.txt"
run --script "$work/long.txt" >/dev/null 2>"$work/err"
[[ $? -eq 2 ]] || fail "long line: expected status 2"
[[ $(wc -c <"$work/err") -lt 300 ]] || fail "long line: $(wc -c <"$work/err") bytes of error"
message="unknown command: $(head -c 300 /dev/zero | tr '\0' x)"
[[ $(cat "$work/err") == "error: 2: ${message:0:200}..." ]] ||
    fail "long line: $(head -c 300 "$work/err")"

# Lost output is an error: status 1 and one line on standard error, for a full disk and for a
# closed standard output.
printf 'keys\n' | run --script - >/dev/full 2>"$work/err"
[[ $? -eq 1 ]] || fail "output to a full disk: expected status 1"
[[ $(cat "$work/err") == "error: 1: cannot write the output (No space left on device)" ]] ||
    fail "full disk: $(cat "$work/err")"
printf 'keys\n' | run --script - >&- 2>"$work/err"
[[ $? -eq 1 ]] || fail "closed output: expected status 1"
[[ $(cat "$work/err") == "error: 1: cannot write the output (Bad file descriptor)" ]] ||
    fail "closed output: $(cat "$work/err")"

# A key whose name holds a line break (planted in the store) prints as one line.
sqlite3 "$work/data/pizza.db" "INSERT INTO kv VALUES ('x' || char(10) || 'scene Forged', 1)"
printf 'keys\n' | run --script - >"$work/out" || fail "keys with a planted name"
grep -qx 'key x\\x0ascene Forged 1' "$work/out" || fail "the planted key: $(grep -a Forged "$work/out")"
grep -q '^scene Forged' "$work/out" && fail "a forged line"
echo ok
