# shellcheck shell=bash
# Sourced by the end-to-end scripts that keep records: whether a record
# replays in ostravel-sim to the live game's last state. Needs $sim and fail().

# The dump lines of the live game's last state, from the record's comments.
live_state() {
    sed -n "/^# The game's last state/,/^[0-9]/ { /^# [0-9]/ s/^# //p }" "$1"
}

# The record replays in the simulator to the live game's last state, then
# "<ms> ended" when a click ended the game; no temporary file is left beside
# it.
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
    ! compgen -G "$(dirname "$record")/.*.ostravel-*" >/dev/null ||
        fail "$what: a file of the game's was left: $(ls -a "$(dirname "$record")")"
    echo "ok: $what: the record replays to the live game's last state"
}

# The journal beside RECORD that a game recording to it keeps first.
journal_of() {
    echo "$(dirname "$1")/.$(basename "$1").ostravel-journal"
}

# Waits until the game's journal beside RECORD holds a click: the game is up,
# its record is being kept and its signals are caught.
wait_for_journal_click() {
    local record=$1 start_ms
    start_ms=$(now_ms)
    until grep -qs ' click ' "$(journal_of "$record")"; do
        is_running "$game_pid" || fail "the game ended before its first click: $(cat "$e2e_work/game.log")"
        (( $(now_ms) - start_ms > hang_ms )) && fail "no click reached the journal in $hang_ms ms"
        sleep 0.05
    done
}
