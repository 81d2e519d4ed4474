#!/usr/bin/env bash
# The program in a real X11 window on a virtual display (Xvfb), resized to 1600 x 900: the 4:3
# picture sits between two bars of the calm bar colour, a click on a bar does nothing and a click
# on the play button, through the letterbox, opens the map. Clicks come from the X server (XTEST).
# Usage: letterbox_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [[ -n $game ]] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1" >&2
    grep -v -e 'Get Scale' -e 'continues call' "$work/log" 2>/dev/null | tail -n 20 >&2
    exit 1
}
for tool in Xvfb xdotool xwd; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

# The server picks a free display itself, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=:$(head -n 1 "$work/display")

SDL_VIDEODRIVER=x11 "$pizza" --nosound --log --assets "$assets" --data-dir "$work/data" 2>"$work/log" &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Pizza Kitchen$' | head -n 1)
[[ -n $window ]] || fail "no window"
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 1600 900

# The game polls the host's scale level once a frame: its log lines count the frames drawn.
frames() { grep -c 'Get Scale Height' "$work/log"; }
wait_frames() {
    local until=$(($(frames) + $1))
    for _ in $(seq 300); do
        (($(frames) >= until)) && return 0
        kill -0 "$game" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    fail "fewer than $1 frames in 30 s"
}
opened_map() { grep -c 'Android full screen called' "$work/log"; }
wait_frames 30

# One pixel of the window, as RRGGBB, from an xwd dump (ZPixmap, 32 bits a pixel).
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
for point in "100 450" "1500 450" "5 5" "1595 895"; do
    # shellcheck disable=SC2086  # x and y
    colour=$(pixel $point)
    [[ $colour == 3b2418 ]] || fail "the bar at $point is #$colour, not #3b2418"
done
[[ $(pixel 800 450) != 3b2418 ]] || fail "the picture's centre has the bars' colour"

# Play is at design point (695, 225): 1200 / 1024 window pixels a point, 200 from the left edge.
play_x=$((200 + 695 * 1200 / 1024))
play_y=$(((768 - 225) * 900 / 768))
xdotool mousemove --window "$window" 100 $play_y click 1
wait_frames 30
(($(opened_map) == 0)) || fail "a click on the bar opened the map"
xdotool mousemove --window "$window" $play_x $play_y click 1
for _ in $(seq 200); do
    (($(opened_map) > 0)) && break
    sleep 0.1
done
(($(opened_map) > 0)) || fail "a click on play did not open the map"
echo ok
