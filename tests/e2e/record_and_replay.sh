#!/bin/bash
# A session played with real clicks and recorded with --record replays
# exactly: in ostravel-sim the record's dump shows the live game's last state
# (which the record carries in its comments), and ostravel --replay prints
# the same and ends by itself. However the game ends, the record is whole;
# when the process is killed outright, whatever was at the record's place
# stays as it was, and the journal of the clicks left beside it replays them
# and is named by the next game recorded there.
# Usage: record_and_replay.sh PATH/TO/ostravel PATH/TO/ostravel-sim
# Exits 77 (skipped) when the X tools are not installed.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/records.sh"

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

# Killed outright, the game writes nothing at the record's place: an older
# file there is left exactly as it was. The journal of its clicks stays beside
# it, replays them in ostravel-sim, and the next game recorded there names it.
record=$e2e_work/killed/killed.txt
mkdir -p "$(dirname "$record")"
echo "an older record" >"$record"
play_level1 "$record"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=
[[ $(cat "$record") == "an older record" ]] || fail "SIGKILL: the file at the record's place changed"
journal=$(journal_of "$record")
[[ -f $journal && $(compgen -G "$e2e_work/killed/.*.ostravel-*") == "$journal" ]] ||
    fail "SIGKILL: no one journal beside the record: $(ls -a "$e2e_work/killed")"
last=$(grep '^[0-9]* click LEVEL1 Command4$' "$journal" | cut -d' ' -f1)
[[ -n $last ]] || fail "SIGKILL: the journal lacks the last click: $(cat "$journal")"
"$sim" --recover "$journal" >"$e2e_work/recovered.txt" || fail "SIGKILL: ostravel-sim does not recover the journal: $(cat "$journal")"
[[ $(tail -n 1 "$e2e_work/recovered.txt") == "$last end" && $("$sim" "$e2e_work/recovered.txt" | head -n 1) == "$last shown LEVEL1" ]] ||
    fail "SIGKILL: the recovered journal does not replay to its last click: $(cat "$e2e_work/recovered.txt")"
echo "ok: killed outright, the game left the older file as it was and its clicks in a journal that replays"
start_game "$game" --record "$record"
wait_for_window Ostravel
grep -qF "ended without its record, leaving its clicks up to $last ms in '$journal'" "$e2e_work/game.log" ||
    fail "the next game recorded there did not name the journal: $(cat "$e2e_work/game.log")"
stop_process "$game_pid"
game_pid=
echo "ok: the next game recorded there names the journal"
