# shellcheck shell=bash
# Sourced by the end-to-end scripts: a private X server with a window manager,
# the game on it, and ways to find, click and close the game's windows.
# Whatever is started here is stopped again on every way out of the script
# that sources this file.
#
# Typical use:
#   source x_session.sh
#   need_tools Xvfb openbox xdotool ...   # exits 77 (skipped) when one is missing
#   start_x_session
#   start_game path/to/ostravel
#   wait_for_window Ostravel; title=$window_id

set -uo pipefail

e2e_work=$(mktemp -d)
xvfb_pid=
wm_pid=
game_pid=

# Options for every Xvfb started here; x_sessions_at_once.sh can take
# -noreset away to show what it prevents. A script may ask for a larger screen.
x_server_options=(-noreset)
x_screen=1024x768x24

# How long anything asked of the game (a window to appear, the game to end)
# may take before it counts as hung. Either takes well under a second on an
# idle machine, but the suite runs its end-to-end tests side by side, and on a
# loaded machine both have been seen to take two: a tighter bound would be a
# timing test, and flaky. The times the game took to end are printed.
hang_ms=10000

# Exit statuses and times of the last wait_for_exit.
exit_status=
exit_ms=

# Keep the game and the window manager away from the user's own session.
export XDG_RUNTIME_DIR=$e2e_work/run XDG_CONFIG_HOME=$e2e_work/config XDG_CACHE_HOME=$e2e_work/cache
mkdir -m 700 "$XDG_RUNTIME_DIR"  # e2e_work exists already
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER WAYLAND_DISPLAY

# Milliseconds on the wall clock, without starting a process.
now_ms() {
    local micros=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$micros / 1000))
}

# True while the process exists and has not finished; a finished child that
# the shell has not reaped yet counts as finished.
is_running() {
    local stat state
    [[ -n $1 ]] && read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    state=${stat##*) }
    [[ ${state%% *} != Z ]]
}

# Ends one of our children: politely first, then by force; never waits for
# ever on a process that ignores the first signal.
stop_process() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 40); do
        is_running "$pid" || break
        sleep 0.05
    done
    is_running "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

stop_x_session() {
    stop_process "$game_pid"
    stop_process "$wm_pid"
    stop_process "$xvfb_pid"
    game_pid='' wm_pid='' xvfb_pid=''
}

cleanup() {
    stop_x_session
    rm -rf "$e2e_work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "FAIL: $*"
    # What the X server and the game were doing, for a failure seen only once.
    if [[ -n $xvfb_pid ]]; then
        echo "--- X: $(xprop -root _NET_ACTIVE_WINDOW 2>&1); input focus $(xdotool getwindowfocus 2>&1)"
        if [[ -n $window_id ]]; then
            echo "window $window_id: $(xwininfo -id "$window_id" 2>&1 | grep -E 'Map State|error' | tr -s ' ')"
        fi
    fi
    if is_running "$game_pid"; then
        echo "--- the game's threads (name, state, where they wait):"
        for task in /proc/"$game_pid"/task/*; do
            echo "$(cat "$task/comm") $(awk '{ print $3 }' "$task/stat") $(cat "$task/wchan")"
        done 2>/dev/null
    fi
    if [[ -s $e2e_work/openbox.log ]]; then
        echo "--- openbox, last lines:"
        tail -n 40 "$e2e_work/openbox.log"
    fi
    if [[ -s $e2e_work/game.log ]]; then
        echo "--- game output:"
        cat "$e2e_work/game.log"
    fi
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

# A fresh X server on a free display of our own, with openbox managing it.
# Any earlier session of this script is stopped first.
start_x_session() {
    start_x_server
    start_window_manager
}

# The X server alone; sets DISPLAY.
start_x_server() {
    local display
    stop_x_session
    rm -f "$e2e_work/display"
    # Xvfb writes the display number to fd 3 once it accepts clients.
    # -noreset: by default the server resets when its last client leaves, and
    # a client connecting during that reset is dropped ("Failed to open the
    # display"). The polls below connect and leave while openbox connects, so
    # without it a session fails to start now and then.
    Xvfb -displayfd 3 -screen 0 "$x_screen" -nolisten tcp "${x_server_options[@]}" \
        3>"$e2e_work/display" 2>"$e2e_work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ $(cat "$e2e_work/display" 2>/dev/null) == *[0-9]* ]] && break
        is_running "$xvfb_pid" || fail "Xvfb did not start: $(cat "$e2e_work/xvfb.log")"
        sleep 0.1
    done
    display=$(tr -dc '0-9' <"$e2e_work/display")
    [[ -n $display ]] || fail "Xvfb gave no display number"
    export DISPLAY=":$display"
    prime_keyboard
}

# The first key that xdotool sends switches the server to the XTEST keyboard,
# and a window manager running then drops all its key grabs and takes them
# again, one round trip each. On a loaded machine an Alt+F4 can arrive in
# between, miss openbox's grab and reach the game, which ignores it. So that
# first key is sent here, before any window manager starts.
prime_keyboard() {
    command -v xdotool >/dev/null || return 0
    xdotool key shift || fail "xdotool could not send a key to $DISPLAY"
}

# openbox on the X server started last; returns once it manages the display.
start_window_manager() {
    openbox --sm-disable --debug-focus >"$e2e_work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        is_running "$wm_pid" || fail "openbox did not start: $(cat "$e2e_work/openbox.log")"
        sleep 0.1
    done
    fail "openbox did not take over the display"
}

# Starts the game (a command line) with its output in game.log.
start_game() {
    "$@" >"$e2e_work/game.log" 2>&1 &
    game_pid=$!
}

# Sets window_id to the visible window with exactly this title, once it is
# mapped, the window manager has stopped moving it and it takes clicks: a
# window just shown ignores them for the double-click interval (400 ms unless
# the desktop says otherwise). (Not meant for $(...): a failure there would
# end only the subshell.)
window_id=
wait_for_window() {
    local place previous='' found_ms start_ms
    # One search at a time, not --sync: a search walks every window, and one
    # that vanishes meanwhile (openbox drops a window's frame when the game
    # hides it) ends that search with an X error.
    start_ms=$(now_ms)
    while :; do
        window_id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [[ -n $window_id ]] && break
        (( $(now_ms) - start_ms > hang_ms )) && fail "no window titled '$1' appeared in $hang_ms ms"
        sleep 0.05
    done
    found_ms=$(now_ms)
    for _ in $(seq 20); do
        place=$(window_origin "$window_id")
        [[ $place == "$previous" ]] && break
        previous=$place
        sleep 0.1
    done
    while (( $(now_ms) - found_ms < 500 )); do
        sleep 0.05
    done
}

# The top-left corner of a window's client area on the screen: "x y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

# The size of a window's client area: "width height".
window_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'
}

# Clicks a point on the screen. No --sync: it waits for ever when the pointer
# is already there, and one xdotool call keeps the move before the click.
# --delay only shortens xdotool's own pause after the click.
click_at() {
    xdotool mousemove "$1" "$2" click --delay 1 1
}

# Clicks the middle of a rectangle given in the window's client area.
click_in() {
    local id=$1 left=$2 top=$3 width=$4 height=$5 x y
    read -r x y < <(window_origin "$id")
    click_at $((x + left + width / 2)) $((y + top + height / 2))
}

# The window manager's close, from the keyboard. Alt+F4 closes the window
# that has the input focus. windowactivate --sync alone cannot wait for it:
# the server hands a new game the window ids of the one before, and openbox
# leaves a closed window's id as the active one, so the wait may end at once.
close_with_keys() {
    local start_ms
    xdotool windowactivate --sync "$1"
    start_ms=$(now_ms)
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; do
        (( $(now_ms) - start_ms > hang_ms )) && fail "window $1 did not get the input focus in $hang_ms ms"
        sleep 0.02
    done
    xdotool key --clearmodifiers alt+F4
}

# The window manager's close, with the close button at the right-hand end of
# the title bar that openbox draws above the client area.
close_with_button() {
    local id=$1 x y width height extents left right top
    read -r x y < <(window_origin "$id")
    read -r width height < <(window_size "$id")
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/^.*= //; s/,//g')
    read -r left right top _ <<<"$extents"
    [[ ${top:-0} -ge 10 ]] || fail "window $id has no title bar to click (frame extents '$extents')"
    click_at $((x + width + right - 10)) $((y - top / 2))
}

# Waits up to hang_ms after START_MS (now_ms) for the game to end. Sets
# exit_status and exit_ms (how long after START_MS it ended) and returns 0;
# returns 1 with the game still running when the time is up.
wait_for_exit() {
    local start_ms=$1
    while is_running "$game_pid"; do
        (( $(now_ms) - start_ms > hang_ms )) && return 1
        sleep 0.01
    done
    exit_ms=$(( $(now_ms) - start_ms ))
    wait "$game_pid"
    exit_status=$?
    game_pid=
    return 0
}

# The game must end with status 0 after START_MS.
expect_exit_zero() {
    local what=$1 start_ms=$2
    wait_for_exit "$start_ms" || fail "$what: the game is still running $hang_ms ms later"
    [[ $exit_status == 0 ]] || fail "$what: the game exited with status $exit_status after $exit_ms ms"
    echo "ok: $what (status 0 after $exit_ms ms)"
}
