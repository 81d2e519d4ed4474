#!/usr/bin/env bash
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
source "$(dirname "$0")/lib/x11.bash"
start_display -screen 0 1920x1080x24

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
# The first window: 4:3, within 90 % of the screen.
wait_size 1296x972
xdo key --window "$window" F11
wait_size 1920x1080
check_letterbox 1920 1080
xdo key --window "$window" alt+Return
wait_size 1296x972
echo ok
