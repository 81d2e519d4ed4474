# shellcheck shell=bash
# shellcheck disable=SC2034  # game, wm and xvfb are read by name, in stop()
# The program in real X11 windows: a virtual display (Xvfb) with a window manager (openbox), the
# program started in it, and what the tests ask of its window. Clicks and keys come from the X
# server (XTEST), so they pass the window manager as a person's would.
# Source it with $pizza and $assets set; it makes $work and cleans it up at exit.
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
for tool in Xvfb openbox xdotool xwd xprop xwininfo xmessage; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done

start_display() { # XVFB_SCREEN_ARGUMENTS...: the server, then the window manager on its screen 0
    # The server picks a free display itself, so parallel runs never collide.
    Xvfb -displayfd 3 "$@" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb=$!
    # The bounds on these waits are for a machine that is very busy: they end as soon as the server
    # or the window manager is up.
    for _ in $(seq 600); do [[ -s $work/display ]] && break; sleep 0.1; done
    [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    # Full screen is the window manager's to grant. A window mapped while it starts may never be
    # shown, so the game waits until it has announced itself.
    # A window manager that ends while it starts is started again (at most three times); its own
    # words go into the failure.
    local tries=0
    for _ in $(seq 600); do
        if [[ -z $wm ]] || ! kill -0 "$wm" 2>/dev/null; then
            ((tries++ < 3)) || break
            [[ -z $wm ]] || wait "$wm" 2>/dev/null
            HOME=$work openbox --sm-disable >/dev/null 2>>"$work/wm.err" &
            wm=$!
        fi
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && {
            await_window_manager
            return 0
        }
        sleep 0.1
    done
    fail "the window manager did not start (started $tries times): $(tail -n 5 "$work/wm.err")"
}
# The window manager announces itself before it takes new windows in hand, and a window mapped in
# between is left unmanaged (seen under load: never shown, never listed). A probe window that it
# lists shows that it is ready.
await_window_manager() {
    for _ in 1 2 3; do
        xmessage -geometry 1x1+0+0 probe 2>/dev/null &
        local probe=$! listed=1
        for _ in $(seq 50); do
            xprop -root _NET_CLIENT_LIST | grep -q 'window id # 0x' && { listed=0; break; }
            sleep 0.1
        done
        kill "$probe" 2>/dev/null
        wait "$probe" 2>/dev/null
        for _ in $(seq 50); do
            xprop -root _NET_CLIENT_LIST | grep -q 'window id # 0x' || break
            sleep 0.1
        done
        ((listed == 0)) && return 0
    done
    fail "the window manager does not take new windows in hand"
}

# Every X request has a bound: a test that waits forever tells nothing.
xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed"; }
start_game() { # DATA_NAME [OPTION]...: the program, its log in $work/log, its window in $window
    local data=$1
    shift
    # shellcheck disable=SC2154  # the test that sources this sets pizza and assets
    SDL_VIDEODRIVER=x11 "$pizza" --nosound --log --assets "$assets" --data-dir "$work/data-$data" "$@" \
        2>"$work/log" &
    game=$!
    # The window is searched for once the game draws: it is then mapped, titled and drawn in.
    for _ in $(seq 600); do
        (($(frames) > 0)) && break
        kill -0 "$game" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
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
