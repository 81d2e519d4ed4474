#!/usr/bin/env bash
# A windowed start where no audio device opens (ALSA with no sound card in its configuration, as on
# a machine without one): ALSA's own "ALSA lib" lines stay off the terminal unless --log asks for
# the log, where they go instead, and one line, once, says that --nosound exists.
# Usage: quiet_audio.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
game=""
cleanup() {
    [[ -z $game ]] || kill "$game" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1" >&2
    grep -v -e 'Get Scale' -e 'continues call' "$work/err" | tail -n 20 >&2
    exit 1
}
: >"$work/no-cards.conf"

play() { # WAIT_FOR OPTION...: the program in a window until WAIT_FOR is on its standard error
    local until=$1
    shift
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/no-cards.conf "$pizza" \
        --assets "$assets" --data-dir "$work/data" "$@" 2>"$work/err" &
    game=$!
    for _ in $(seq 600); do
        grep -q -- "$until" "$work/err" && break
        kill -0 "$game" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    grep -q -- "$until" "$work/err" || fail "no '$until' within 60 s"
    kill "$game"
    wait "$game"
    game=""
}
hint="--nosound"

play "$hint"
grep -q 'ALSA lib' "$work/err" && fail "ALSA's lines reached the terminal"
[[ $(grep -c -- "$hint" "$work/err") == 1 ]] || fail "the line about $hint is not there once"
grep -q "^pizza: no audio device opened" "$work/err" || fail "the line does not say what happened"

# The log has ALSA's lines, and the reason SDL gave.
play "Get Scale" --log
grep -q '^ALSA lib ' "$work/err" || fail "--log did not show ALSA's lines"
grep -q 'sound off: no audio device' "$work/err" || fail "--log did not say why there is no sound"

# --nosound opens nothing, so there is nothing to say.
play "Get Scale" --nosound --log
grep -q -e 'ALSA lib' -e "pizza: no audio device" "$work/err" && fail "--nosound tried the audio device"
echo ok
