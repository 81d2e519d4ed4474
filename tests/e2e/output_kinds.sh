#!/usr/bin/env bash
# --output prints only the kinds of line asked for; without it every kind prints, as always.
# Usage: output_kinds.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

script='wait 0.3
tap 100 100
wait 1.5
keys
tree'
kinds() { cut -d' ' -f1 <<<"$1" | sed 's/^$/tree/' | sort -u | tr '\n' ' '; }

all=$("$pizza" --script - --data-dir "$data" --assets "$assets" <<<"$script") || fail "the full run failed"
for kind in scene sound host key Scene; do
    grep -q "^$kind " <<<"$all" || fail "no $kind line without --output"
done
some=$("$pizza" --script - --data-dir "$data" --assets "$assets" --output scene,key <<<"$script") ||
    fail "the limited run failed"
[[ $(kinds "$some") == "key scene " ]] || fail "--output scene,key printed: $(kinds "$some")"
tree=$("$pizza" --script - --data-dir "$data" --assets "$assets" --output=tree <<<"$script") ||
    fail "the tree run failed"
[[ $(head -n 1 <<<"$tree") == "Scene "* && $(grep -c '^ *Sprite ' <<<"$tree") -gt 3 ]] ||
    fail "--output=tree printed: $(head -n 3 <<<"$tree")"
! grep -q '^\(scene\|key\|sound\|host\|log\) ' <<<"$tree" || fail "--output=tree printed other kinds"
echo ok
