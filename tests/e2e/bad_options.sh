#!/usr/bin/env bash
# Unknown options and bad values: the expected line on standard error, nothing
# on standard output, exit status 2, and no store created (a case that starts
# a game instead is stopped after 20 s and fails with status 124).
# Usage: bad_options.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
echo "wait 1" >"$work/script.txt"
touch "$work/a-file"

# ARG|ARG|... => MESSAGE (after "pizza: ", before " (see pizza --help)");
# arguments are split at "|" only, so a value may hold spaces.
cases=(
    "--bogus => unknown option '--bogus'"
    "-x => unknown option '-x'"
    "--headless|extra-argument => unexpected argument 'extra-argument'"
    "--headless|--assets|$assets|stray => unexpected argument 'stray'"
    "--fullscreen=yes => --fullscreen takes no value"
    "--nosound=1 => --nosound takes no value"
    "--help=1 => --help takes no value"
    "--data-dir => --data-dir: 1 required DIR missing"
    "--data-dir= => --data-dir: 1 required DIR missing"
    "--script => --script: 1 required FILE|- missing"
    "--host-lacks => --host-lacks: 1 required METHOD missing"
    "--host-lacks= => --host-lacks: 1 required METHOD missing"
    "--assets => --assets: 1 required DIR missing"
    "--device-language|french => --device-language: 'french' is not a two-letter lower-case code"
    "--device-language|FR => --device-language: 'FR' is not a two-letter lower-case code"
    "--device-language| fr => --device-language: ' fr' is not a two-letter lower-case code"
    "--host-scale|abc => --host-scale: 'abc' is not a number above 0"
    "--host-scale|0 => --host-scale: '0' is not a number above 0"
    "--host-scale|-0.5 => --host-scale: '-0.5' is not a number above 0"
    "--host-scale|nan => --host-scale: 'nan' is not a number above 0"
    "--host-scale|inf => --host-scale: 'inf' is not a number above 0"
    "--host-scale| 0.9 => --host-scale: ' 0.9' is not a number above 0"
    "--host-scale|0.9  => --host-scale: '0.9 ' is not a number above 0"
    "--host-scale|1e-50 => --host-scale: '1e-50' is out of range (0.01 to 100)"
    "--host-scale|1e39 => --host-scale: '1e39' is out of range (0.01 to 100)"
    "--host-scale|1e38 => --host-scale: '1e38' is out of range (0.01 to 100)"
    "--host-scale|0.009 => --host-scale: '0.009' is out of range (0.01 to 100)"
    "--script|$work/folder => --script: '$work/folder' is a folder, not a script"
    "--script|$work/none.txt => --script: cannot read script '$work/none.txt'"
    "--assets|$work/none|--script|$work/script.txt => --assets: '$work/none' is not a folder"
    "--assets|$work/a-file|--headless => --assets: '$work/a-file' is not a folder"
    "--gate-seed|0 => --gate-seed: '0' is not a whole number from 1 to 4294967295"
    "--gate-seed|-3 => --gate-seed: '-3' is not a whole number from 1 to 4294967295"
    "--gate-seed|4294967296 => --gate-seed: '4294967296' is not a whole number from 1 to 4294967295"
    "--gate-seed|1.5 => --gate-seed: '1.5' is not a whole number from 1 to 4294967295"
    "--data-dir|--headless => --data-dir: '--headless' looks like an option, not a value"
    "--headless|--script|--data-dir => --script: '--data-dir' looks like an option, not a value"
    "--assets|-x|--headless => --assets: '-x' looks like an option, not a value"
    "--headless|--pictures|--no-pictures => --pictures: '--no-pictures' looks like an option, not a value"
    "--host-lacks|--log => --host-lacks: '--log' looks like an option, not a value"
    "--output|scene,bogus => --output: 'bogus' is not a kind of output (log, host, sound, scene, picture, exit, key, tree)"
    "--pictures => --pictures: 1 required DIR missing"
    "--pictures= => --pictures: 1 required DIR missing"
    "--headless|--pictures|/tmp|--no-pictures => --pictures and --no-pictures do not go together"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -ra args <<<"${c%% => *}"
    expected="pizza: ${c#* => } (see pizza --help)"
    # Bounded: a bad value let through would start a game that runs until closed.
    timeout 20 env -u DISPLAY "$pizza" --data-dir "$work/data" "${args[@]}" >"$work/out" 2>"$work/err"
    status=$?
    if [[ $status -ne 2 || $(cat "$work/err") != "$expected" || -s "$work/out" || -e "$work/data" ]]; then
        echo "pizza ${args[*]}: status $status, stdout $(wc -c <"$work/out") bytes, store $([[ -e "$work/data" ]] && echo made || echo none)"
        echo "  expected: $expected"
        echo "  got:      $(cat "$work/err")"
        failed=1
    fi
    rm -rf "$work/data"
done

# Values with control bytes are echoed escaped, in one line: a line break or a terminal escape in
# a value never reaches the terminal as it is.
controls=(
    "--host-scale" $'2\nscene Forged' "--host-scale: '2\\x0ascene Forged' is not a number above 0"
    "--device-language" $'f\e[31mr' "--device-language: 'f\\x1b[31mr' is not a two-letter lower-case code"
)
for ((i = 0; i < ${#controls[@]}; i += 3)); do
    env -u DISPLAY "$pizza" --data-dir "$work/data" "${controls[i]}" "${controls[i + 1]}" >"$work/out" 2>"$work/err"
    status=$?
    expected="pizza: ${controls[i + 2]} (see pizza --help)"
    if [[ $status -ne 2 || $(cat "$work/err") != "$expected" || $(wc -l <"$work/err") -ne 1 ]]; then
        echo "pizza ${controls[i]} (a value with control bytes): status $status"
        echo "  expected: $expected"
        echo "  got:      $(cat -v "$work/err")"
        failed=1
    fi
done
exit $failed
