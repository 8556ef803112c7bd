#!/bin/bash
# A session played with real clicks and recorded with --record replays
# exactly: in ostravel-sim the record's dump shows the live game's last state
# (which the record carries in its comments), and ostravel --replay prints
# the same and ends by itself. However the game ends, the record is whole;
# when the process is killed outright, whatever was at the record's place
# stays as it was.
# Usage: record_and_replay.sh PATH/TO/ostravel PATH/TO/ostravel-sim
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: record_and_replay.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
sim=${2:?usage: record_and_replay.sh PATH/TO/ostravel PATH/TO/ostravel-sim}
need_tools Xvfb openbox xdotool xwininfo xprop timeout

# Title: level "1" at 80,400 57x33. LEVEL1: Right 528,392 57x33, Jump
# 480,352 41x33, Quit 24,408 81x21.
play_level1() {
    start_game "$game" --record "$1"
    wait_for_window Ostravel
    click_in "$window_id" 80 400 57 33
    wait_for_window LEVEL1
    click_in "$window_id" 528 392 57 33
    sleep 0.3
    click_in "$window_id" 480 352 41 33
    sleep 0.5
}

# The dump lines of the live game's last state, from the record's comments.
live_state() {
    sed -n "/^# The game's last state/,/^[0-9]/ { /^# [0-9]/ s/^# //p }" "$1"
}

# The record replays in the simulator to the live game's last state, then
# "<ms> ended" when a click ended the game.
check_replays() {
    local record=$1 ended_by_click=$2 what=$3 out expected
    [[ -f $record ]] || fail "$what: no record at $record"
    out=$("$sim" "$record") || fail "$what: ostravel-sim rejected the record: $(cat "$record")"
    expected=$(live_state "$record")
    [[ -n $expected ]] || fail "$what: the record carries no last state: $(cat "$record")"
    if [[ $ended_by_click == yes ]]; then
        [[ $(tail -n1 <<<"$out") =~ ^[0-9]+\ ended$ ]] || fail "$what: the replay did not end: $out"
        out=$(sed '$d' <<<"$out")
    fi
    [[ $out == "$expected" ]] || fail "$what: the replay's last state differs
--- live:
$expected
--- replayed:
$out"
    ! compgen -G "$(dirname "$record")/.$(basename "$record").*" >/dev/null || fail "$what: a temporary file was left"
    echo "ok: $what: the record replays to the live game's last state"
}

start_x_session

# how          status  ended by a click
cases=(
  "quit         0      yes"
  "alt-f4       0      no"
  "destroyed    0      no"
  "sigterm      143    no"
  "x-killed     1      no"
)
for case in "${cases[@]}"; do
    read -r how status by_click <<<"$case"
    record=$e2e_work/$how.txt
    [[ -n $xvfb_pid ]] || start_x_session
    play_level1 "$record"
    start=$(now_ms)
    case $how in
        quit) click_in "$window_id" 24 408 81 21 ;;
        alt-f4) close_with_keys "$window_id" ;;
        destroyed) xdotool windowclose "$window_id" ;;
        sigterm) kill -TERM "$game_pid" ;;
        x-killed)
            kill -KILL "$xvfb_pid"
            wait "$xvfb_pid" 2>/dev/null
            xvfb_pid=
            ;;
    esac
    wait_for_exit "$start" || fail "$how: the game is still running $hang_ms ms later"
    [[ $exit_status == "$status" ]] || fail "$how: status $exit_status, not $status"
    check_replays "$record" "$by_click" "$how"
done

# The record of the Quit case, replayed in the windows: the same lines, and
# the game ends by itself where the record ends it.
start_x_session
start=$(now_ms)
"$game" --replay "$e2e_work/quit.txt" >"$e2e_work/replayed.txt" 2>"$e2e_work/game.log" &
game_pid=$!
wait_for_exit "$start" || fail "ostravel --replay did not end by itself"
[[ $exit_status == 0 ]] || fail "ostravel --replay exited with status $exit_status"
diff <("$sim" "$e2e_work/quit.txt") "$e2e_work/replayed.txt" >/dev/null ||
    fail "ostravel --replay printed what ostravel-sim does not: $(diff <("$sim" "$e2e_work/quit.txt") "$e2e_work/replayed.txt")"
echo "ok: ostravel --replay prints what ostravel-sim prints and ends by itself after $exit_ms ms"

# Killed outright, the game writes nothing: an older file at the record's
# place is left exactly as it was.
record=$e2e_work/killed.txt
echo "an older record" >"$record"
play_level1 "$record"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=
[[ $(cat "$record") == "an older record" ]] || fail "SIGKILL: the file at the record's place changed"
! compgen -G "$e2e_work/.killed.txt.*" >/dev/null || fail "SIGKILL: a temporary file was left"
echo "ok: killed outright, the game left the older file as it was"
