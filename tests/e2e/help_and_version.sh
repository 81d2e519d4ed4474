#!/usr/bin/env bash
# --help and --version work with no display at all and exit 0.
# Usage: help_and_version.sh PIZZA ASSET_DIR
set -euo pipefail
pizza=$1

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$pizza" --help)
grep -q '^Usage: pizza' <<<"$out" || { echo "no usage line in --help"; exit 1; }
for option in --headless --script --data-dir --assets --device-language --host-scale --host-lacks --log \
              --nosound --fullscreen --windowed --version; do
    grep -q -- "$option" <<<"$out" || { echo "--help does not mention $option"; exit 1; }
done

# The player's options come first, the testing ones under a heading of their own.
testing=$(grep -n '^Testing' <<<"$out" | cut -d: -f1)
[[ -n $testing ]] || { echo "no testing heading in --help"; exit 1; }
for option in --fullscreen --windowed --nosound --data-dir; do
    line=$(grep -n -- "^  $option" <<<"$out" | cut -d: -f1)
    (( line < testing )) || { echo "$option is not among the player's options"; exit 1; }
done
for option in --headless --script --assets --host-lacks; do
    line=$(grep -n -- "^  $option" <<<"$out" | cut -d: -f1)
    (( line > testing )) || { echo "$option is not among the testing options"; exit 1; }
done

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$pizza" --version)
[[ $version =~ ^pizza\ \(Pizza\ Kitchen\)\ [0-9]+\.[0-9]+ ]] || { echo "unexpected --version: $version"; exit 1; }
grep -q '^Copyright (C) [0-9]\{4\} ' <<<"$version" || { echo "no copyright in --version: $version"; exit 1; }
grep -q 'GPLv3+' <<<"$version" || { echo "no licence in --version: $version"; exit 1; }
echo ok
