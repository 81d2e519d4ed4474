#!/usr/bin/env bash
# An image whose header declares 20000 x 20000 pixels (a PNG of 69 bytes) in place of the main
# screen's play button, in a real X11 window on a virtual display (Xvfb): the game refuses it
# before taking any pixel memory, says so once by name, and shows the main screen without it. Its
# peak memory (the kernel's VmHWM) stays within 64 MB of a run with the real image; taking the
# header at its word would take 1.6 GB. A GIF of 35 bytes that declares 65535 x 65535 (a kind
# whose size the game does not read before decoding) is refused as no image: decoding it took 21 GB.
# Usage: huge_image_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
source "$(dirname "$0")/lib/x11.bash"
start_display -screen 0 1280x1024x24
game_assets=$assets

# A whole PNG (signature, IHDR, a small IDAT, IEND) that declares 20000 x 20000 RGBA pixels, and
# a GIF whose screen and image declare 65535 x 65535, each in both image sets.
mkdir -p "$work/png/2x" "$work/gif/2x"
printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x18\x1e\x00\x00\x00\xc8\x00\x01\xad\x40\x76\x22\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' \
    >"$work/png/Main_scren_Play.png"
printf 'GIF89a\xff\xff\xff\xff\xf0\x00\x00\x00\x00\x00\xff\xff\xff\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b' \
    >"$work/gif/Main_scren_Play.png"
cp "$work/png/Main_scren_Play.png" "$work/png/2x/"
cp "$work/gif/Main_scren_Play.png" "$work/gif/2x/"

# Plays with the images of FOLDER before the game's own (none: the game's alone), 60 frames into
# the main screen; then the play button's middle (design point (695, 225)), a corner of the
# background, and the peak in kB.
run() { # NAME [FOLDER]
    if [[ $# -gt 1 ]]; then
        assets=$2 start_game "$1" --assets "$game_assets"
    else
        assets=$game_assets start_game "$1"
    fi
    # At the design's size, a window pixel is a design point.
    xdo windowmove --sync "$window" 0 0
    xdo windowsize --sync "$window" 1024 768
    wait_size 1024x768
    wait_frames 60
    play=$(pixel 695 543)
    corner=$(pixel 20 20)
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$game/status")
    [[ $peak =~ ^[0-9]+$ ]] || fail "$1: no peak"
    stop game
}

run whole
whole_peak=$peak whole_play=$play whole_corner=$corner
grep -q 'image too large' "$work/log" && fail "whole: an image of the game is too large"

for kind in png gif; do
    run "$kind" "$work/$kind"
    line='missing image: Main_scren_Play.png'
    [[ $kind == png ]] &&
        line='image too large: Main_scren_Play.png (20000 x 20000 pixels; the game shows at most 4096 a side)'
    [[ $(grep -cF "$line" "$work/log") -eq 1 ]] || fail "$kind: not said once: $line"
    [[ $corner == "$whole_corner" ]] || fail "$kind: the main screen is not shown (#$corner, not #$whole_corner)"
    [[ $play != "$whole_play" ]] || fail "$kind: the play button is drawn (#$play)"
    ((peak <= whole_peak + 64 * 1024)) || fail "$kind: peak $peak kB, with the real image $whole_peak kB"
    echo "$kind: peak $((peak / 1024)) MB, with the real image $((whole_peak / 1024)) MB"
done
echo ok
