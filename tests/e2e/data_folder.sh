#!/usr/bin/env bash
# Where the saved progress goes without --data-dir, by the XDG rules: XDG_DATA_HOME only when it is
# an absolute path, else .local/share in the home. A data folder that cannot be made, or no home
# at all, keeps the progress in memory with one line saying why, and never lands in the current
# folder. Each run starts in a folder the game could write.
# Usage: data_folder.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work/here" "$work/home"
: >"$work/file"

play() { # ENV...: a headless run in $work/here, its output in $work/out; fails unless status 0
    (cd "$work/here" && echo keys | env "$@" "$pizza" --headless --assets "$assets" --script - >"$work/out" 2>&1) ||
        fail "$*: status $?: $(cat "$work/out")"
    [[ -z $(ls -A "$work/here") ]] || fail "$*: the current folder holds $(ls -A "$work/here")"
}
in_memory() { # WHY: the one store line of the last run
    local line="log save store $1; keeping values in memory only"
    if [[ $(grep -c '^log save store' "$work/out") -ne 1 ]] || ! grep -qxF "$line" "$work/out"; then
        fail "not said once: $line (got: $(grep 'save store' "$work/out"))"
    fi
}

play XDG_DATA_HOME=rel/data HOME="$work/home"
[[ -f $work/home/.local/share/pizzakitchen/pizza/pizza.db ]] || fail "a relative XDG_DATA_HOME is not ignored"
[[ $(stat -c %a "$work/home/.local/share/pizzakitchen") == 700 ]] || fail "the data folder is not private"

play XDG_DATA_HOME="$work/data" HOME="$work/home"
[[ -f $work/data/pizzakitchen/pizza/pizza.db ]] || fail "XDG_DATA_HOME is not followed"

play XDG_DATA_HOME="$work/file" HOME="$work/home"
in_memory "$work/file/pizzakitchen/pizza/pizza.db cannot be opened (its folder cannot be made: Not a directory)"

# An account with no home in the password database, and no HOME: only root can become one.
if [[ $(id -u) -eq 0 ]]; then
    chown 54321 "$work/here"
    no_home=(setpriv --reuid=54321 --regid=54321 --clear-groups env -u HOME -u XDG_DATA_HOME)
    play "${no_home[@]}"
    in_memory "cannot be kept in a file (there is no home folder: HOME is unset or not an absolute path, and the account has none)"
    "${no_home[@]}" "$pizza" --reset-progress >"$work/out" 2>&1 && fail "a reset with no home succeeded"
    grep -qxF "pizza: cannot change the saved progress (there is no home folder: HOME is unset or not an absolute path, and the account has none)" \
        "$work/out" || fail "a reset with no home: $(cat "$work/out")"
fi
echo ok
