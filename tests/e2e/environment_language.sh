#!/usr/bin/env bash
# The device language comes from the whole locale environment, as GLib reads it: the LANGUAGE
# list first, then LC_ALL, LC_MESSAGES and LANG; the first language the game has wins.
# Usage: environment_language.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# VARIABLE=VALUE ... => the title shown (Language_title_N.png: 4 French, 5 German, 11 Spanish, 3 English)
cases=(
    "LC_ALL=fr_FR.UTF-8 LANG=de_DE.UTF-8 => 4"
    "LC_MESSAGES=de_AT.UTF-8 LANG=fr_FR.UTF-8 => 5"
    "LANG=es_ES.UTF-8 => 11"
    "LANGUAGE=pt_BR:es LANG=pt_BR.UTF-8 => 11"
    "LANGUAGE=sv LANG=sv_SE.UTF-8 => 3"
    "LANG=C => 3"
)
for c in "${cases[@]}"; do
    read -ra vars <<<"${c%% => *}"
    title="Language_title_${c#* => }.png"
    out=$(printf 'wait 0.5\ntree\n' | env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${vars[@]}" \
        "$pizza" --script - --data-dir "$data" --assets "$assets") || fail "${vars[*]}: the run failed"
    grep -qF "image=$title" <<<"$out" || fail "${vars[*]}: no $title in: $(grep -o 'Language_title_[0-9]*' <<<"$out")"
done
echo ok
