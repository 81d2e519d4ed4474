#!/usr/bin/env bash
# The asset generator's command line: bad options and values print an error and
# the usage line on standard error and exit with status 2; good ones work.
# Usage: generator_options.sh ASSET_GENERATOR
set -uo pipefail
generator=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bad=(
    ""
    "--bogus"
    "--out"
    "--list --jobs x"
    "--list --jobs -1"
    "--list --jobs 2000"
    "--list=yes"
    "--sheet out.png"
    "--list stray.png"
)
failed=0
for args in "${bad[@]}"; do
    # shellcheck disable=SC2086  # the case is a word list on purpose
    "$generator" $args >"$work/out" 2>"$work/err"
    status=$?
    if [[ $status -ne 2 || -s "$work/out" ]] || ! grep -q '^error: ' "$work/err" ||
        ! grep -q '^usage: asset_generator' "$work/err"; then
        echo "asset_generator $args: status $status"
        cat "$work/err"
        failed=1
    fi
done

for args in "--list" "--list --jobs 3" "--list --jobs=0 --group titles"; do
    # shellcheck disable=SC2086
    if ! "$generator" $args >"$work/out" 2>"$work/err" || ! grep -q '\.png ' "$work/out"; then
        echo "asset_generator $args failed:"
        cat "$work/err"
        failed=1
    fi
done
"$generator" --help | grep -q -- '--jobs' || { echo "--help does not mention --jobs"; failed=1; }
exit $failed
