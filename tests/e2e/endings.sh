#!/bin/bash
# Every way a recorded game can end, whatever its standard output does: the
# game ends with the status the ending calls for, and its record replays in
# ostravel-sim to the game's last state. The game is driven by a replay that
# prints a dump every millisecond, so that an output that is not read fills
# at once.
#   endings.sh x       PATH/TO/ostravel PATH/TO/ostravel-sim   (Xvfb and openbox)
#   endings.sh wayland PATH/TO/ostravel PATH/TO/ostravel-sim   (weston, headless)
# Exits 77 (skipped) when the window system's tools are not installed.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/wayland_session.sh"
source "$(dirname "$0")/records.sh"

usage="usage: endings.sh x|wayland PATH/TO/ostravel PATH/TO/ostravel-sim"
system=${1:?$usage}
game=${2:?$usage}
sim=${3:?$usage}
need_tools timeout nohup mkfifo
case $system in
    x) need_tools Xvfb openbox xprop ;;
    wayland) need_tools weston; need_wayland_plugin ;;
    *) echo "$usage"; exit 2 ;;
esac

# Level 1 chosen at 0, a dump every millisecond for 30 s; the Quit replay
# clicks Quit at 1500 instead.
{
    echo "0 click Form1 Command1"
    seq 1 30000 | sed 's/$/ dump/'
} >"$e2e_work/dumps.txt"
{
    echo "0 click Form1 Command1"
    seq 1 1499 | sed 's/$/ dump/'
    echo "1500 click LEVEL1 Command5"
} >"$e2e_work/quit.txt"

start_session() {
    if [[ $system == x ]]; then start_x_session; else start_wayland_session; fi
}
session_alive() {
    if [[ $system == x ]]; then is_running "$xvfb_pid"; else is_running "$weston_pid"; fi
}

reader_pid=
# Starts the game on REPLAY, recording to RECORD, with its standard output
# in STATE: normal (a file), closed, stuck (a FIFO nobody reads) or gone (a
# FIFO whose reader leaves after one byte). Under nohup, or with the ending
# signals blocked as some launchers leave them, when asked.
start_recorded_game() {
    # A script's background jobs start with SIGINT and SIGQUIT ignored, and
    # the game keeps a signal ignored that it was started with ignored.
    local replay=$1 record=$2 state=$3 prefix=(env --default-signal=INT,QUIT,HUP)
    [[ $4 == nohup ]] && prefix+=(nohup)
    [[ $4 == blocked ]] && prefix+=(--block-signal=INT,TERM,HUP,QUIT)
    rm -f "$e2e_work/out.fifo"
    case $state in
        normal)
            "${prefix[@]}" "$game" --replay "$replay" --record "$record" >"$e2e_work/out.txt" 2>"$e2e_work/game.log" &
            ;;
        closed)
            "${prefix[@]}" "$game" --replay "$replay" --record "$record" >&- 2>"$e2e_work/game.log" &
            ;;
        stuck | gone)
            mkfifo "$e2e_work/out.fifo"
            if [[ $state == stuck ]]; then
                sleep 600 <"$e2e_work/out.fifo" &
            else
                head -c 1 <"$e2e_work/out.fifo" >/dev/null &
            fi
            reader_pid=$!
            "${prefix[@]}" "$game" --replay "$replay" --record "$record" >"$e2e_work/out.fifo" 2>"$e2e_work/game.log" &
            ;;
    esac
    game_pid=$!
}

# ending         status  replay  by a click
endings=(
  "quit           0      quit    yes"
  "SIGTERM        143    dumps   no"
)
if [[ $system == x ]]; then
    endings+=(
      "SIGINT         130    dumps   no"
      "SIGQUIT        131    dumps   no"
      "SIGHUP-nohup   143    dumps   no"
      "SIGTERM-blocked 143   dumps   no"
      "server-killed  1      dumps   no"
    )
else
    endings+=("server-killed  1      dumps   no")
fi

for ending_row in "${endings[@]}"; do
    read -r ending status replay by_click <<<"$ending_row"
    for state in normal closed stuck gone; do
        what="$system, $ending, stdout $state"
        record=$e2e_work/records/$ending-$state.txt
        mkdir -p "$(dirname "$record")"
        session_alive 2>/dev/null || start_session
        start_recorded_game "$e2e_work/$replay.txt" "$record" "$state" "${ending#*-}"
        wait_for_journal_click "$record"
        case $ending in
            quit) ;;  # the replay clicks Quit
            SIG*)
                sleep 0.5
                if [[ $ending == SIGHUP-nohup ]]; then
                    kill -HUP "$game_pid"
                    sleep 0.5
                    is_running "$game_pid" || fail "$what: SIGHUP ended a game started under nohup"
                    kill -TERM "$game_pid"
                else
                    kill -"${ending%-blocked}" "$game_pid"
                fi
                ;;
            server-killed)
                sleep 0.5
                if [[ $system == x ]]; then
                    kill -KILL "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=
                    stop_process "$wm_pid"; wm_pid=
                else
                    kill -KILL "$weston_pid"; wait "$weston_pid" 2>/dev/null; weston_pid=
                fi
                ;;
        esac
        start=$(now_ms)
        wait_for_exit "$start" || fail "$what: the game is still running $hang_ms ms later"
        [[ $exit_status == "$status" ]] || fail "$what: status $exit_status, not $status"
        stop_process "$reader_pid"; reader_pid=
        check_replays "$record" "$by_click" "$what"
        # While the reader keeps up, it gets every line.
        if [[ $state == normal && $ending == quit ]]; then
            diff -q <("$sim" "$e2e_work/quit.txt") "$e2e_work/out.txt" >/dev/null ||
                fail "$what: the game printed other lines than ostravel-sim prints"
            echo "ok: $what: every dump line printed, as ostravel-sim prints them"
        fi
    done
done
