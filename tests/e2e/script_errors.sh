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
echo ok
