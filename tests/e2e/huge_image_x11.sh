#!/usr/bin/env bash
# shellcheck disable=SC2034  # game and xvfb are read by name, in stop()
# An image whose header declares 20000 x 20000 pixels (a PNG of 69 bytes) in place of the main
# screen's play button, in a real X11 window on a virtual display (Xvfb): the game refuses it
# before taking any pixel memory, says so once by name, and shows the main screen without it. Its
# peak memory (GNU time) stays within 64 MB of a run with the real image; taking the header at its
# word would take 1.6 GB. A GIF of 35 bytes that declares 65535 x 65535 (a kind whose size the
# game does not read before decoding) is refused as no image: decoding it took 21 GB.
# Usage: huge_image_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
xvfb=""
game=""
stop() { # PID_VARIABLE: ends that process, by force if it does not end within 5 s
    local pid=${!1}
    printf -v "$1" ''
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
cleanup() {
    stop game
    stop xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1" >&2
    grep -v -e 'Get Scale' -e 'continues call' "$work/log" 2>/dev/null | tail -n 20 >&2
    exit 1
}
for tool in Xvfb xdotool xwd /usr/bin/time; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 600); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# A whole PNG (signature, IHDR, a small IDAT, IEND) that declares 20000 x 20000 RGBA pixels.
mkdir -p "$work/huge/2x"
printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x18\x1e\x00\x00\x00\xc8\x00\x01\xad\x40\x76\x22\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' \
    >"$work/huge/Main_scren_Play.png"
cp "$work/huge/Main_scren_Play.png" "$work/huge/2x/"
mkdir -p "$work/gif/2x"
printf 'GIF89a\xff\xff\xff\xff\xf0\x00\x00\x00\x00\x00\xff\xff\xff\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b' \
    >"$work/gif/Main_scren_Play.png"
cp "$work/gif/Main_scren_Play.png" "$work/gif/2x/"

# The game polls the host's scale level once a frame: its log lines count the frames drawn.
frames() { grep -c 'Get Scale Height' "$work/log"; }
# One pixel of the window, as rrggbb, from an xwd dump (ZPixmap, 32 bits a pixel).
pixel() {
    local dump=$work/window.xwd x=$1 y=$2
    xwd -silent -id "$window" -out "$dump" || fail "xwd failed"
    field() { od -An -tu4 --endian=big -j $(($1 * 4)) -N4 "$dump" | tr -d ' '; }
    local offset=$(($(field 0) + $(field 19) * 12 + y * $(field 12) + x * 4))
    local b g r
    read -r b g r _ < <(od -An -tx1 -j $offset -N4 "$dump")
    [[ $(field 7) -eq 0 ]] || read -r _ r g b < <(od -An -tx1 -j $offset -N4 "$dump")
    echo "$r$g$b"
}

# Plays NAME with the asset folders given, 60 frames into the main screen; then the play button's
# middle (design point (695, 225)) and a corner of the background, and the peak in kB.
run() { # NAME ASSET_DIR...
    local name=$1 dirs=()
    shift
    for dir in "$@"; do dirs+=(--assets "$dir"); done
    SDL_VIDEODRIVER=x11 /usr/bin/time -v -o "$work/time-$name" \
        "$pizza" --nosound --log "${dirs[@]}" --data-dir "$work/data-$name" 2>"$work/log" &
    game=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pizza Kitchen$' | head -n 1)
    [[ -n $window ]] || fail "$name: no window"
    for _ in $(seq 900); do
        (($(frames) >= 60)) && break
        kill -0 "$game" 2>/dev/null || fail "$name: the program ended"
        sleep 0.1
    done
    (($(frames) >= 60)) || fail "$name: fewer than 60 frames in 90 s"
    play=$(pixel 695 543)
    corner=$(pixel 20 20)
    # GNU time waits for the game, which a termination signal ends cleanly.
    kill "$(pgrep -P "$game")"
    wait "$game"
    game=""
    grep -q '^pizza: stopped by signal 15$' "$work/log" || fail "$name: no clean exit"
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$name")
    [[ $peak =~ ^[0-9]+$ ]] || fail "$name: no peak in $(cat "$work/time-$name")"
}

run whole "$assets"
whole_peak=$peak whole_play=$play whole_corner=$corner
grep -q 'image too large' "$work/log" && fail "whole: an image of the game is too large"

run huge "$work/huge" "$assets"
line='image too large: Main_scren_Play.png (20000 x 20000 pixels; the game shows at most 4096 a side)'
[[ $(grep -cF "$line" "$work/log") -eq 1 ]] || fail "huge: not said once: $line"
[[ $corner == "$whole_corner" ]] || fail "huge: the main screen is not shown (#$corner, not #$whole_corner)"
[[ $play != "$whole_play" ]] || fail "huge: the play button is drawn (#$play)"
((peak <= whole_peak + 64 * 1024)) || fail "huge: peak $peak kB, with the real image $whole_peak kB"
huge_peak=$peak

run gif "$work/gif" "$assets"
[[ $(grep -cF 'missing image: Main_scren_Play.png' "$work/log") -eq 1 ]] || fail "gif: not said once"
[[ $corner == "$whole_corner" ]] || fail "gif: the main screen is not shown (#$corner, not #$whole_corner)"
[[ $play != "$whole_play" ]] || fail "gif: the play button is drawn (#$play)"
((peak <= whole_peak + 64 * 1024)) || fail "gif: peak $peak kB, with the real image $whole_peak kB"
echo "ok: peak $((huge_peak / 1024)) MB (PNG) and $((peak / 1024)) MB (GIF), with the real image $((whole_peak / 1024)) MB"
