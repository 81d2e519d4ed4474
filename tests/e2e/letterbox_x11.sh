#!/usr/bin/env bash
# shellcheck disable=SC2034  # game, wm and xvfb are read by name, in stop()
# The program in a real X11 window on a virtual 1920 x 1080 display (Xvfb, with a window manager),
# once in a 1600 x 900 window and once switched to full screen with F11: each time the 4:3 picture
# sits between two bars of the calm bar colour, a click on a bar does nothing and a click on the
# play button, through the letterbox, opens the map. Clicks come from the X server (XTEST).
# Alt+Return brings the window back. The window carries its title and icon, and the class the
# desktop entry names.
# Usage: letterbox_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
work=$(mktemp -d)
xvfb=""
wm=""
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
    stop wm
    stop xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1" >&2
    grep -v -e 'Get Scale' -e 'continues call' "$work/log" 2>/dev/null | tail -n 20 >&2
    exit 1
}
for tool in Xvfb openbox xdotool xwd xprop xwininfo; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

# The server picks a free display itself, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb=$!
# The bounds on these waits are for a machine that is very busy: they end as soon as the server
# or the window manager is up.
for _ in $(seq 600); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
# Full screen is the window manager's to grant. A window mapped while it starts may never be
# shown, so the game waits until it has announced itself.
HOME=$work openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start"

# Every X request has a bound: a test that waits forever tells nothing.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed"; }
start_game() {
    SDL_VIDEODRIVER=x11 "$pizza" --nosound --log --assets "$assets" --data-dir "$work/data-$1" 2>"$work/log" &
    game=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pizza Kitchen$' | head -n 1)
    [[ -n $window ]] || fail "no window"
}
# The game polls the host's scale level once a frame: its log lines count the frames drawn.
frames() { grep -c 'Get Scale Height' "$work/log"; }
wait_frames() {
    local until=$(($(frames) + $1))
    for _ in $(seq 900); do
        (($(frames) >= until)) && return 0
        kill -0 "$game" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    fail "fewer than $1 frames in 90 s"
}
size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
wait_size() {
    for _ in $(seq 300); do
        [[ $(size) == "$1" ]] && return 0
        sleep 0.1
    done
    fail "the window is $(size), not $1"
}
opened_map() { grep -c 'Android full screen called' "$work/log"; }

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

# In a W x H window: the bars' corners and middles have the bar colour, the picture's centre not;
# a click on the left bar level with Play does nothing, a click on Play opens the map.
check_letterbox() { # W H
    local w=$1 h=$2
    local picture=$((h * 4 / 3)) bar=$(((w - h * 4 / 3) / 2))
    wait_frames 30
    for point in "$((bar / 2)) $((h / 2))" "$((w - bar / 2)) $((h / 2))" "3 3" "$((w - 3)) $((h - 3))"; do
        # shellcheck disable=SC2086  # x and y
        colour=$(pixel $point)
        [[ $colour == 3b2418 ]] || fail "${w}x$h: the bar at $point is #$colour, not #3b2418"
    done
    [[ $(pixel $((w / 2)) $((h / 2))) != 3b2418 ]] || fail "${w}x$h: the picture's centre has the bars' colour"

    # Play is at design point (695, 225): PICTURE / 1024 window pixels a point, BAR from the left.
    local play_x=$((bar + 695 * picture / 1024)) play_y=$(((768 - 225) * h / 768))
    xdo mousemove --window "$window" $((bar / 2)) $play_y click 1
    wait_frames 30
    (($(opened_map) == 0)) || fail "${w}x$h: a click on the bar opened the map"
    xdo mousemove --window "$window" $play_x $play_y click 1
    for _ in $(seq 600); do
        (($(opened_map) > 0)) && return 0
        sleep 0.1
    done
    fail "${w}x$h: a click on play did not open the map"
}

start_game window
# The icon follows the window's first showing.
class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../app/desktop/pizza.desktop.in")
for expected in '_NET_WM_NAME(UTF8_STRING) = "Pizza Kitchen"' "WM_CLASS(STRING) = \"$class\"" \
    $'_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64):'; do
    for _ in $(seq 300); do
        props=$(xprop -id "$window" _NET_WM_NAME WM_CLASS _NET_WM_ICON | head -n 3)
        grep -qF -- "$expected" <<<"$props" && break
        sleep 0.1
    done
    grep -qF -- "$expected" <<<"$props" || fail "the window lacks $expected: $props"
done
xdo windowmove --sync "$window" 0 0
xdo windowsize --sync "$window" 1600 900
wait_size 1600x900
check_letterbox 1600 900
stop game

start_game full-screen
wait_size 1024x768
xdo key --window "$window" F11
wait_size 1920x1080
check_letterbox 1920 1080
xdo key --window "$window" alt+Return
wait_size 1024x768
echo ok
