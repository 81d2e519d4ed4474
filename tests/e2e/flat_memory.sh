#!/usr/bin/env bash
# A long headless run keeps nothing per simulated second: the peak memory of a
# 40-minute wait is within a few megabytes of a 1-minute one's.
# Usage: flat_memory.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sanitizers' quarantine would hold freed memory back and look like growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:quarantine_size_mb=0"

peak_kb() {
    printf 'wait %s\n' "$1" | /usr/bin/time -f %M -o "$work/peak" \
        "$pizza" --script - --assets "$assets" --data-dir "$work/data" >/dev/null ||
        { echo "FAIL: the run of wait $1 failed" >&2; return 1; }
    cat "$work/peak"
}
min() { echo $(($1 < $2 ? $1 : $2)); }
max() { echo $(($1 > $2 ? $1 : $2)); }
# Two runs of each: a leak raises every long run, while threads that happen to overlap differently
# under load raise (or lower) one run by a few megabytes. So the long runs count by their smaller peak
# and the short runs by their larger one.
# (Each run is its own assignment, since a failure inside $(...) would not end the script.)
short1=$(peak_kb 60) || exit 1
short2=$(peak_kb 60) || exit 1
long1=$(peak_kb 2400) || exit 1
long2=$(peak_kb 2400) || exit 1
short=$(max "$short1" "$short2")
long=$(min "$long1" "$long2")
growth=$((long - short))
if ((growth > 4096)); then
    echo "FAIL: peak memory grew by $growth KB (from $short KB) over 39 more simulated minutes"
    exit 1
fi
echo "ok (grew $growth KB)"
