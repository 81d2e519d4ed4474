#!/usr/bin/env bash
# SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2 and SIGALRM end a headless run
# cleanly, whether it waits for the next script line or runs a long wait:
# status 128 + the signal, one line on standard error, the store closed and
# intact with the progress it had.
# Usage: signals.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits (bounded) until the run's output has a line, i.e. the run is under way.
await_line() {
    for _ in $(seq 600); do
        grep -qxF -- "$1" "$work/out" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "$case: no line \"$1\""
}

# signal | how the run is busy when it arrives
cases=("TERM|reading" "INT|reading" "TERM|waiting" "INT|waiting" "HUP|reading" "HUP|waiting" "USR1|waiting" "USR2|reading" "ALRM|waiting")
for case in "${cases[@]}"; do
    IFS='|' read -r signal busy <<<"$case"
    data="$work/data-$signal-$busy"
    # A returning player at stage 3, so that the check sees kept progress.
    printf 'wait 0.1\n' | "$pizza" --script - --assets "$assets" --data-dir "$data" >/dev/null || fail "set-up run"
    sqlite3 "$data/pizza.db" "UPDATE kv SET value = 3 WHERE key = 'pizza_level'"
    # The last case's output would satisfy the wait below before this run has even started (its
    # redirections wait for the FIFO), and the signal would then reach it before its handlers.
    rm -f "$work/in" "$work/out" "$work/err" && mkfifo "$work/in"
    "$pizza" --script - --assets "$assets" --data-dir "$data" <"$work/in" >"$work/out" 2>"$work/err" &
    pid=$!
    exec 3>"$work/in"
    printf 'keys\n' >&3
    [[ $busy == waiting ]] && printf 'wait 1000000\n' >&3
    await_line "key pizza_level 3"
    kill "-$signal" "$pid"
    wait "$pid"
    status=$?
    exec 3>&-
    number=$(kill -l "$signal")
    [[ $status -eq $((128 + number)) ]] || fail "$case: status $status, expected $((128 + number))"
    [[ $(cat "$work/err") == "pizza: stopped by signal $number" ]] || fail "$case: stderr: $(cat "$work/err")"
    [[ ! -e "$data/pizza.db-wal" ]] || fail "$case: the store was not closed (its WAL is still there)"
    [[ $(sqlite3 "$data/pizza.db" "PRAGMA integrity_check") == ok ]] || fail "$case: store damaged"
    out=$(printf 'keys\n' | "$pizza" --script - --assets "$assets" --data-dir "$data") || fail "$case: next run"
    grep -qx 'key pizza_level 3' <<<"$out" || fail "$case: progress lost"
done
echo ok
