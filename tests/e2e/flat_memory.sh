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
        "$pizza" --script - --assets "$assets" --data-dir "$work/data" >/dev/null || exit 1
    cat "$work/peak"
}
short=$(peak_kb 60)
long=$(peak_kb 2400)
growth=$((long - short))
if ((growth > 4096)); then
    echo "FAIL: peak memory grew by $growth KB (from $short KB) over 39 more simulated minutes"
    exit 1
fi
echo "ok (grew $growth KB)"
