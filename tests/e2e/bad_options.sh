#!/usr/bin/env bash
# Unknown options and bad values: one line on standard error, nothing on
# standard output, exit status 2.
# Usage: bad_options.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cases=(
    "--bogus"
    "-x"
    "--host-scale abc"
    "--host-scale 0"
    "--host-scale -0.5"
    "--device-language french"
    "--device-language FR"
    "--data-dir"
    "--script"
    "--host-lacks"
    "--fullscreen=yes"
    "--nosound=1"
    "--help=1"
    "--data-dir="
    "--host-lacks="
    "--assets"
    "--headless --assets /tmp stray"
    "--headless extra-argument"
)
failed=0
for args in "${cases[@]}"; do
    # shellcheck disable=SC2086  # the case is a word list on purpose
    env -u DISPLAY "$pizza" $args >"$work/out" 2>"$work/err"
    status=$?
    lines=$(wc -l <"$work/err")
    if [[ $status -ne 2 || $lines -ne 1 || -s "$work/out" ]]; then
        echo "pizza $args: status $status, $lines error lines, stdout $(wc -c <"$work/out") bytes"
        cat "$work/err"
        failed=1
    fi
done
exit $failed
