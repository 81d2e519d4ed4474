#!/usr/bin/env bash
# The window on a small screen (1024 x 600, a netbook's) in a real X11 session (Xvfb, a window
# manager): the first window is the game's shape within nine tenths of the screen, so all of it
# shows, title bar included. Its size, place and full screen are kept when the game ends (here by
# a signal, as at a logout) and the next run opens the same; a kept size too big for the screen
# is shrunk to fit it, and a damaged file is ignored with one line.
command -v xev >/dev/null || { echo "FAIL: xev is missing (scripts/setup installs it)" >&2; exit 1; }
# Usage: window_place_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
source "$(dirname "$0")/lib/x11.bash"
start_display -screen 0 1024x600x24
kept=$work/data-small/window.ini

# The window's inside, as X Y WIDTH HEIGHT on the screen.
geometry() {
    xwininfo -id "$window" |
        awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
wait_geometry() { # X Y WIDTH HEIGHT
    for _ in $(seq 300); do
        [[ $(geometry) == "$*" ]] && return 0
        sleep 0.1
    done
    fail "the window is at $(geometry), not $*"
}
# Every edge of the window's frame (its title bar and borders too) on the screen.
on_screen() {
    local x y w h left right top bottom
    read -r x y w h < <(geometry)
    IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
    ((x - left >= 0 && y - top >= 0 && x + w + right <= 1024 && y + h + bottom <= 600)) ||
        fail "the window, $w x $h at $x,$y with its frame ($left $right $top $bottom), is not all on the screen"
}

# A first run: 90 % of the height, 4:3. The window is made once, ready for the renderer: the
# window manager is given one window (SDL makes a window again for a GL renderer when it lacks
# the GL flag, which shows as a second window given to the window manager).
xev -root -event substructure >"$work/root-events" 2>&1 &
# shellcheck disable=SC2034  # read by name, in stop()
# shellcheck disable=SC2034  # read by name, in stop()
watcher=$!
start_game small
wait_size 720x540
wait_frames 10
on_screen
stop watcher
managed=$(grep -o 'window 0x[0-9a-f]*, parent' "$work/root-events" | sort -u | wc -l)
((managed == 1)) || fail "the window manager was given $managed windows, not 1"

# Moved, resized, then full screen; a signal ends the game.
xdo windowmove --sync "$window" 60 50
xdo windowsize --sync "$window" 640 480
wait_size 640x480
wait_frames 10
before=$(geometry)
xdo key --window "$window" F11
wait_size 1024x600
wait_frames 10
stop game
[[ -s $kept ]] || fail "nothing was kept in $kept"

# The next run opens full screen, and comes back to the same window.
start_game small
wait_size 1024x600
wait_frames 10
xdo key --window "$window" F11
# shellcheck disable=SC2086  # X Y WIDTH HEIGHT
wait_geometry $before
on_screen
# --windowed wins over the kept full screen.
stop game
start_game small --windowed
# shellcheck disable=SC2086
wait_geometry $before
stop game

# A size kept from a bigger screen is shrunk to a first window's here, its shape kept.
printf '[Window]\nX=200\nY=100\nWidth=1600\nHeight=1200\nFullScreen=false\n' >"$kept"
start_game small
wait_size 720x540
stop game

# A damaged file: one line says so, and the window opens at its first size.
printf '[Window]\nX=200\nY=100\nWidth=16OO\n' >"$kept"
start_game small
wait_size 720x540
lines=$(grep -c "saved place" "$work/log")
((lines == 1)) || fail "the damaged file gave $lines lines, not 1"
grep -q "^pizza: the window's saved place is ignored ($kept: " "$work/log" ||
    fail "no clear line about the damaged file: $(grep 'saved place' "$work/log")"
echo ok
