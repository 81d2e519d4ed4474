#!/usr/bin/env bash
# Kiosk mode in a real X11 session: a virtual display of two screens (Xvfb, a window manager on the
# first) and another program's window beside the game. Whatever a child presses or clicks, the game
# stays in front, full screen: Alt+Tab and the Super key's shortcuts do not reach the window
# manager, the pointer cannot leave for the other screen, another window that takes the focus
# gives it back, and Alt+F4 asks the grown-ups' question instead of closing anything.
# Usage: kiosk_x11.sh PIZZA ASSET_DIR
set -uo pipefail
pizza=$1
assets=$2
source "$(dirname "$0")/lib/x11.bash"
start_display -screen 0 1920x1080x24 -screen 1 1280x1024x24

# Another program, opened before the game, which the window manager's shortcuts would bring forward.
xmessage -geometry 400x200+10+10 "another program" 2>"$work/other.err" &
other=$!
other_window=$(timeout 30 xdotool search --sync --onlyvisible --class Xmessage 2>"$work/search.err" | head -n 1)
[[ -n $other_window ]] || fail "the other program has no window: $(tail -n 3 "$work/other.err" "$work/search.err")"
start_game kiosk --kiosk
wait_size 1920x1080
wait_frames 30

# The game's window has the focus, is on top of the stack, shown and full screen.
in_front() { # WHAT: what was just done, for the message
    local active stacking state top
    for _ in $(seq 100); do
        active=$(xdotool getactivewindow 2>/dev/null)
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
        top=$((${stacking##* }))
        state=$(xprop -id "$window" _NET_WM_STATE WM_STATE)
        [[ $active == "$window" && $top == "$window" && $state == *_NET_WM_STATE_FULLSCREEN* &&
            $state != *_NET_WM_STATE_HIDDEN* && $state == *'window state: Normal'* ]] && return 0
        sleep 0.1
    done
    fail "after $1 the game is not in front (active $active, game $window; $stacking; $state)"
}
in_front "the start"
kill -0 "$other" 2>/dev/null || fail "the other program ended"

xdo key alt+Tab
wait_frames 10
in_front "Alt+Tab"
# The window manager's own shortcut shows the desktop.
xdo key super+d
wait_frames 10
in_front "Super+D"

# The pointer, sent to the other screen, stays on the game's.
xdo mousemove --screen 1 100 100
wait_frames 5
xdotool getmouselocation | grep -q 'screen:0' || fail "the pointer left for the other screen: $(xdotool getmouselocation)"

# A window that takes the focus gets it only for a moment.
xdo windowactivate "$other_window"
wait_frames 10
in_front "another window took the focus"

# Alt+F4 is the gate's: the picture dims under the board, and nothing else is closed.
before=$(pixel 300 50)
dimmed() { # RRGGBB RRGGBB: whether the second is the first dimmed
    local c
    for c in 0 2 4; do
        ((16#${2:c:2} * 10 < 16#${1:c:2} * 7)) || return 1
    done
}
xdo key alt+F4
for _ in $(seq 100); do
    dimmed "$before" "$(pixel 300 50)" && break
    wait_frames 1
done
dimmed "$before" "$(pixel 300 50)" || fail "Alt+F4 did not show the gate (#$before, then #$(pixel 300 50))"
in_front "Alt+F4"
kill -0 "$other" 2>/dev/null || fail "Alt+F4 closed the other program"
# No: the board goes, the game goes on.
xdo key Escape
for _ in $(seq 100); do
    [[ $(pixel 300 50) == "$before" ]] && break
    wait_frames 1
done
[[ $(pixel 300 50) == "$before" ]] || fail "Escape did not close the gate"
kill "$other"
echo ok
