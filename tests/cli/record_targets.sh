#!/usr/bin/env bash
# Where --record may write, and what becomes of a record when its place
# changes under the game: each kind of place is refused at start with one
# line and status 2, leaving it as it was, or gets the whole record,
# replaying in ostravel-sim, with the mode the place calls for. Then the
# journal's rows: two games on one FILE, a disk that fills mid-game, a folder
# removed or renamed mid-game, the user's own files beside FILE, a folder
# that cannot be listed, too few descriptors, and games killed outright, at
# the start or a moment of the replay, and their journals kept or dropped. Each row checks the exit status, the lines
# on standard error, and that the file they name replays in ostravel-sim to
# the live game's last state, or to its last click before the fault. The
# game runs on Qt's offscreen platform, played by a replay.
#   record_targets.sh PATH/TO/ostravel PATH/TO/ostravel-sim [--sanitized]
# Rows that need root (a device node, another user, a tmpfs, a bind mount)
# say when they are skipped. As root the script runs in a mount namespace of
# its own, so that its mounts go with it however it ends.
set -u
if [[ $(id -u) -eq 0 && -z ${RECORD_TARGETS_NAMESPACE:-} ]] && unshare -m --propagation private true 2>/dev/null; then
  RECORD_TARGETS_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
game=$(realpath "$1")
sim=$(realpath "$2")
sanitized=${3:-}
failures=0
work=$(mktemp -d)
bg_pid=
cleanup() {
  [[ -n $bg_pid ]] && kill -KILL "$bg_pid" 2>/dev/null
  grep -F " $work/" /proc/self/mounts | cut -d' ' -f2 | sort -r | while read -r point; do umount "$point"; done
  chmod -R u+rwx "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/run XDG_STATE_HOME=$work/state
mkdir -m 700 "$XDG_RUNTIME_DIR"
umask 022
printf '0 click Form1 Command1\n100 click LEVEL1 Command5\n' >"$work/quit.txt"
# Level 1 chosen at 0, then Stop and Jump in turn every 100 ms, for longer
# than any row waits; rows end it with a signal when they have seen enough.
{
  echo "0 click Form1 Command1"
  for ms in $(seq 100 100 60000); do echo "$ms click LEVEL1 Command$((ms / 100 % 2 ? 3 : 4))"; done
} >"$work/long.txt"
# 45,000 clicks, ten a millisecond from 300 ms, more than the journal's
# 1 MiB ahead holds, then one every 100 ms; no end. (Ten a millisecond, not
# all at once: the windows show each press for a while, with a timer each.)
{
  echo "0 click Form1 Command1"
  awk 'BEGIN { for (i = 0; i < 45000; i++) printf "%d click LEVEL1 Command3\n", 300 + int(i / 10) }'
  for ms in $(seq 4800 100 60000); do echo "$ms click LEVEL1 Command$((ms / 100 % 2 ? 3 : 4))"; done
} >"$work/burst.txt"
chmod 644 "$work"/*.txt

failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Files the game makes beside a record: none may be left once it has ended.
game_files() { compgen -G "$1/.*.ostravel-*"; }

# run RECORD [as-user-args...]: the game, recording to RECORD; sets code, err.
run() {
  local record=$1
  shift
  "$@" timeout 30 "$game" --replay "$work/quit.txt" --record "$record" >/dev/null 2>"$work/err" && code=0 || code=$?
  err=$(cat "$work/err")
}

# refused WHAT RECORD PATTERN [as-user-args...]
refused() {
  local what=$1 record=$2 pattern=$3 before
  shift 3
  before=$(stat -c '%F %a %s %Y' "$record" 2>/dev/null)
  run "$record" "$@"
  if [[ $code -ne 2 || ! $err =~ $pattern || $(wc -l <"$work/err") -ne 1 ]]; then
    failed "$what: status $code, stderr '$err'"
  elif [[ $(stat -c '%F %a %s %Y' "$record" 2>/dev/null) != "$before" ]]; then
    failed "$what: the place changed: $before -> $(stat -c '%F %a %s %Y' "$record")"
  elif game_files "$(dirname "$record")" >/dev/null; then
    failed "$what: a file of the game's was left: $(game_files "$(dirname "$record")")"
  else
    echo "ok: $what: refused at start"
  fi
}

# written WHAT RECORD FILE MODE [as-user-args...]: the record lands in FILE
# (RECORD itself, or the file a link leads to) with MODE, and replays.
written() {
  local what=$1 record=$2 file=$3 mode=$4
  shift 4
  run "$record" "$@"
  if [[ $code -ne 0 ]]; then
    failed "$what: status $code, stderr '$err'"
  elif [[ ! -f $file || $(stat -c '%a' "$file") != "$mode" ]]; then
    failed "$what: $file is $(stat -c '%F, mode %a' "$file" 2>&1), not a file of mode $mode"
  elif [[ $("$sim" "$file" | tail -n 1) != "100 ended" ]]; then
    failed "$what: the record does not replay: $(cat "$file")"
  elif game_files "$(dirname "$file")" >/dev/null; then
    failed "$what: a file of the game's was left: $(game_files "$(dirname "$file")")"
  else
    echo "ok: $what: written, mode $mode"
  fi
}

# The journal rows' helpers.

# start_game RECORD REPLAY [as-user-args...]: the game in the background;
# bg_pid, its standard error in $work/bg.err.
start_game() {
  local record=$1 replay=$2
  shift 2
  "$@" "$game" --replay "$replay" --record "$record" >/dev/null 2>"$work/bg.err" &
  bg_pid=$!
}

# wait_for_size FILE BYTES: until FILE holds BYTES; false when the game
# ends first or 20 s pass.
wait_for_size() {
  for _ in $(seq 400); do
    [[ $(stat -c %s "$1" 2>/dev/null || echo 0) -ge $2 ]] && return 0
    kill -0 "$bg_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# wait_for_clicks JOURNAL COUNT: until the journal holds COUNT whole click
# lines; false when the game ends first or 20 s pass.
wait_for_clicks() {
  local journal=$1 count=$2
  for _ in $(seq 400); do
    [[ $(grep -c ' click ' "$journal" 2>/dev/null) -ge $count ]] && return 0
    kill -0 "$bg_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# end_game: waits for the background game; sets code and err.
end_game() {
  wait "$bg_pid" && code=0 || code=$?
  bg_pid=
  err=$(cat "$work/bg.err")
}

# kill_game: SIGKILL, as a power cut ends it: nothing of the game's code runs.
kill_game() {
  kill -KILL "$bg_pid"
  wait "$bg_pid" 2>/dev/null
  bg_pid=
}

# The dump lines of the live game's last state, from a record's comments.
live_state() {
  sed -n "/^# The game's last state/,/^[0-9]/ { /^# [0-9]/ s/^# //p }" "$1"
}

# replays_live WHAT RECORD: the record replays in ostravel-sim to the state
# the live game showed last (then "<ms> ended" when a click ended it).
replays_live() {
  local what=$1 record=$2 out expected
  out=$("$sim" "$record" 2>&1) || { failed "$what: ostravel-sim refused $record: $out"; return 1; }
  [[ $(tail -n 1 <<<"$out") =~ ^[0-9]+\ ended$ ]] && out=$(sed '$d' <<<"$out")
  expected=$(live_state "$record")
  if [[ -z $expected || $out != "$expected" ]]; then
    failed "$what: $record does not replay to the live game's last state: $out"
    return 1
  fi
}

# replays_to_last_click WHAT JOURNAL REPLAY [as-user-args...]: the journal's
# whole lines are the replay's first clicks, and the record that ostravel-sim
# --recover makes of it replays to the game's state at the last of them.
replays_to_last_click() {
  local what=$1 journal=$2 replay=$3 clicks count last recovered expected
  shift 3
  clicks=$(grep ' click ' "$journal")
  count=$(wc -l <<<"$clicks")
  last=$(tail -n 1 <<<"$clicks" | cut -d' ' -f1)
  if [[ -z $clicks || $clicks != "$(head -n "$count" "$replay")" ]]; then
    failed "$what: the journal's clicks are not the game's: $(head -c 400 "$journal")"
    return 1
  fi
  recovered=$("$@" "$sim" --recover "$journal" 2>&1) || { failed "$what: --recover refused the journal: $recovered"; return 1; }
  expected=$({ echo "seed 0"; head -n "$count" "$replay"; echo "$last dump"; } | "$sim" -)
  if [[ $("$sim" - <<<"$recovered") != "$expected" ]]; then
    failed "$what: the recovered record does not replay to the state at $last ms: $recovered"
    return 1
  fi
}

# one_line WHAT PATTERN: standard error is that one line.
one_line() {
  local what=$1 pattern=$2
  if [[ $(wc -l <<<"$err") -ne 1 || ! $err =~ $pattern ]]; then
    failed "$what: stderr was: $err"
    return 1
  fi
}

mkfifo "$work/fifo"
refused "a FIFO" "$work/fifo" "^ostravel: cannot record to '.*/fifo': a FIFO, not a regular file"
mkdir "$work/folder"
refused "a folder" "$work/folder" "^ostravel: cannot record to '.*/folder': Is a directory"
echo old >"$work/linked"
ln "$work/linked" "$work/hard-link"
refused "a file with another hard link" "$work/hard-link" "other hard links"

written "a new file" "$work/new.txt" "$work/new.txt" 644
echo old >"$work/private.txt"
chmod 600 "$work/private.txt"
written "a mode 0600 file" "$work/private.txt" "$work/private.txt" 600
mkdir "$work/elsewhere"
echo old >"$work/elsewhere/target.txt"
chmod 640 "$work/elsewhere/target.txt"
ln -s elsewhere/target.txt "$work/link.txt"
written "a symlink to a file" "$work/link.txt" "$work/elsewhere/target.txt" 640
[[ -L $work/link.txt ]] || failed "a symlink to a file: the link was replaced"
long=$work/$(printf 'n%.0s' {1..251}).txt
written "a 255-byte name" "$long" "$long" 644
longer=$work/$(printf 'n%.0s' {1..250})x.txt
written "a second 255-byte name that shares the first one's start" "$longer" "$longer" 644

# Two games on one FILE: the second is refused at start, whichever path it
# names FILE by, and the first one's record is whole.
mkdir "$work/two"
start_game "$work/two/r.txt" "$work/long.txt"
if wait_for_clicks "$work/two/.r.txt.ostravel-journal" 1; then
  echo "an older record" >"$work/two/r.txt"
  ln -s two/r.txt "$work/two-link.txt"
  for second in "$work/two/./r.txt" "$work/two-link.txt"; do
    run "$second"
    [[ $code -eq 2 ]] || failed "two games on one FILE ($second): the second one's status $code"
    one_line "two games on one FILE ($second)" "^ostravel: cannot record to '.*': another game \(process $bg_pid\) is recording to it$" &&
      echo "ok: two games on one FILE: the second, naming it $second, refused with the first one's process id"
  done
  kill -TERM "$bg_pid"
  end_game
  [[ $code -eq 143 && -z $err ]] || failed "two games on one FILE: the first one ended with status $code, stderr '$err'"
  replays_live "two games on one FILE" "$work/two/r.txt" && echo "ok: two games on one FILE: the first one's record is whole"
else
  failed "two games on one FILE: no click reached the journal: $(cat "$work/bg.err")"
  kill_game
fi

# The folder removed mid-game: the record goes to the state folder and is
# named; killed after the removal, the game has moved its journal there, and
# the next game for the same FILE names it.
mkdir "$work/gone"
start_game "$work/gone/r.txt" "$work/long.txt"
if wait_for_clicks "$work/gone/.r.txt.ostravel-journal" 1; then
  rm -rf "$work/gone"
  kill -TERM "$bg_pid"
  end_game
  kept=$work/state/ostravel/r.txt
  [[ $code -eq 143 ]] || failed "a folder removed mid-game: status $code"
  one_line "a folder removed mid-game" \
    "^ostravel: cannot write the record '.*/gone/r.txt': its folder is gone; it is written to '$kept' instead, up to its end at [0-9]+ ms$" &&
    replays_live "a folder removed mid-game" "$kept" &&
    echo "ok: a folder removed mid-game: the record is whole in the state folder, and named"
else
  failed "a folder removed mid-game: no click reached the journal: $(cat "$work/bg.err")"
  kill_game
fi
mkdir "$work/gone"
start_game "$work/gone/r.txt" "$work/long.txt"
if wait_for_clicks "$work/gone/.r.txt.ostravel-journal" 2; then
  rm -rf "$work/gone"
  # The next click finds the journal's name gone and moves it.
  for _ in $(seq 400); do
    moved=$(compgen -G "$work/state/ostravel/.r.txt.*.ostravel-journal")
    [[ -n $moved ]] && break
    sleep 0.05
  done
  wait_for_clicks "$moved" 4 || failed "a folder removed, then the game killed: the journal did not move: $(cat "$work/bg.err")"
  kill_game
  mkdir "$work/gone"
  run "$work/gone/r.txt"
  last=$(grep ' click ' "$moved" | tail -n 1 | cut -d' ' -f1)
  [[ $code -eq 0 ]] || failed "a folder removed, then the game killed: the next game's status $code"
  one_line "a folder removed, then the game killed" \
    "^ostravel: a game recording to '.*/gone/r.txt' ended without its record, leaving its clicks up to $last ms in '$moved': keep them with ostravel-sim --recover '$moved' > FILE, or drop them with ostravel --drop-leftovers '.*/gone/r.txt'$" &&
    replays_to_last_click "a folder removed, then the game killed" "$moved" "$work/long.txt" &&
    echo "ok: a folder removed, then the game killed: its clicks moved to the state folder, and the next game names them"
  "$game" --drop-leftovers "$work/gone/r.txt" >/dev/null
  [[ ! -e $moved ]] || failed "--drop-leftovers left the journal in the state folder"
else
  failed "a folder removed, then the game killed: the journal did not get two clicks: $(cat "$work/bg.err")"
  kill_game
fi

# The folder renamed mid-game: the record lands in it, under its new name.
mkdir "$work/moving"
start_game "$work/moving/r.txt" "$work/long.txt"
if wait_for_clicks "$work/moving/.r.txt.ostravel-journal" 1; then
  mv "$work/moving" "$work/moved"
  kill -TERM "$bg_pid"
  end_game
  [[ $code -eq 143 ]] || failed "a folder renamed mid-game: status $code"
  one_line "a folder renamed mid-game" \
    "^ostravel: the record's folder moved while the game ran: the record, up to its end at [0-9]+ ms, is '$work/moved/r.txt'$" &&
    replays_live "a folder renamed mid-game" "$work/moved/r.txt" &&
    ! game_files "$work/moved" >/dev/null &&
    echo "ok: a folder renamed mid-game: the record is whole in the folder's new place, and named"
else
  failed "a folder renamed mid-game: no click reached the journal: $(cat "$work/bg.err")"
  kill_game
fi

# Games killed outright, one after another: the next game names each
# journal they left, with its last click; each one kept with --recover
# replays to that click; --drop-leftovers removes them all, and only them.
mkdir "$work/killed"
for clicks in 1 2 3 4 5; do
  start_game "$work/killed/r.txt" "$work/long.txt"
  journal=$work/killed/.r.txt.ostravel-journal$([[ $clicks -gt 1 ]] && echo "-$clicks")
  wait_for_clicks "$journal" "$clicks" || failed "killed games: game $clicks got no click: $(cat "$work/bg.err")"
  kill_game
done
run "$work/killed/r.txt"
[[ $code -eq 0 ]] || failed "killed games: the next game's status $code"
if [[ $(wc -l <<<"$err") -ne 5 ]]; then
  failed "killed games: the next game did not name the five journals: $err"
fi
for clicks in 1 2 3 4 5; do
  journal=$work/killed/.r.txt.ostravel-journal$([[ $clicks -gt 1 ]] && echo "-$clicks")
  last=$(grep ' click ' "$journal" | tail -n 1 | cut -d' ' -f1)
  grep -qF "leaving its clicks up to $last ms in '$journal': keep them with ostravel-sim --recover '$journal' > FILE" <<<"$err" ||
    failed "killed games: journal $clicks is not named with its last click at $last ms: $err"
  replays_to_last_click "killed games, journal $clicks" "$journal" "$work/long.txt"
done
dropped=$("$game" --drop-leftovers "$work/killed/r.txt")
if [[ $(wc -l <<<"$dropped") -ne 5 ]] || game_files "$work/killed" >/dev/null; then
  failed "killed games: --drop-leftovers said '$dropped' and left $(game_files "$work/killed")"
fi
run "$work/killed/r.txt"
[[ $code -eq 0 && -z $err ]] || failed "killed games: after --drop-leftovers, status $code, stderr '$err'"
echo "ok: five killed games: each journal named with its last click, each recovers to it, all dropped"

# Games started at a moment of the replay (--at) and killed there, paused,
# or while they play on, at speed or not: the journal holds every click
# played, the seek's among them, and recovers to the last.
mkdir "$work/at"
journal=$work/at/.r.txt.ostravel-journal
for options in "--at 20000 --paused" "--at 20000" "--at 20000 --speed 4"; do
  # The clicks at 0 and every 100 ms to 20000, and more once it plays on.
  want=201
  [[ $options == *--paused* ]] || want=$((want + 10))
  # shellcheck disable=SC2086 # the options are words
  "$game" --replay "$work/long.txt" $options --record "$work/at/r.txt" >/dev/null 2>"$work/bg.err" &
  bg_pid=$!
  if wait_for_clicks "$journal" "$want"; then
    kill_game
    held=$(grep -c ' click ' "$journal")
    if [[ $options == *--paused* && $held -ne $want ]]; then
      failed "killed at $options: the journal holds $held clicks, not the $want played"
    else
      replays_to_last_click "killed at $options" "$journal" "$work/long.txt" &&
        echo "ok: killed at $options: the journal holds the $held clicks played, and recovers"
    fi
  else
    failed "killed at $options: the journal holds $(grep -c ' click ' "$journal" 2>/dev/null) clicks, not $want: $(cat "$work/bg.err")"
    kill_game
  fi
  "$game" --drop-leftovers "$work/at/r.txt" >/dev/null
done

# The user's own files beside FILE survive every game: the old journal
# pattern of any age, and files at the names of FILE's journals that the game
# did not make (no header, or another's). The game takes the next free name.
mkdir "$work/mine"
printf 'notes\n' >"$work/mine/.ostravel-abc123"
printf 'seed 1\n' >"$work/mine/.ostravel-xyz789.session"
printf 'mine\n' >"$work/mine/.r.txt.ostravel-journal"
printf '# Ostravel journal, process x: not a journal\nseed 1\n' >"$work/mine/.r.txt.ostravel-journal-2"
printf '# Ostravel journal, process 1: a copy\nseed 1\n' >"$work/mine/.q.txt.ostravel-new-abc"
touch -d '2 hours ago' "$work"/mine/.[a-z]*
before=$(cd "$work/mine" && sha256sum .[a-z]* && stat -c '%n %Y' .[a-z]*)
start_game "$work/mine/r.txt" "$work/long.txt"
wait_for_clicks "$work/mine/.r.txt.ostravel-journal-3" 1 || failed "the user's files: the game took no free journal name"
kill_game
run "$work/mine/r.txt"
[[ $code -eq 0 && $(wc -l <<<"$err") -eq 1 ]] || failed "the user's files: status $code, stderr '$err'"
"$game" --drop-leftovers "$work/mine" >/dev/null
"$game" --drop-leftovers "$work/mine/r.txt" >/dev/null
after=$(cd "$work/mine" && sha256sum .[a-z]* && stat -c '%n %Y' .[a-z]*)
if [[ $after != "$before" ]]; then
  failed "the user's files changed: $(diff <(echo "$before") <(echo "$after"))"
else
  echo "ok: the user's own files beside FILE are left as they were"
fi

# Every name a journal of FILE's may take is held by a file of the user's:
# refused at start, and the files left as they were.
mkdir "$work/taken"
for slot in "" $(seq -f '-%g' 2 16); do echo "mine" >"$work/taken/.r.txt.ostravel-journal$slot"; done
before=$(sha256sum "$work"/taken/.[a-z]*)
run "$work/taken/r.txt"
[[ $code -eq 2 ]] || failed "every journal name taken: status $code"
one_line "every journal name taken" "^ostravel: cannot record to '.*/taken/r.txt': the 16 journals it may have are all taken" &&
  [[ $(sha256sum "$work"/taken/.[a-z]*) == "$before" && ! -e $work/taken/r.txt ]] &&
  echo "ok: every journal name taken by the user's files: refused at start, the files left as they were"

# Too few descriptors: one line and status 1 before the toolkit starts, and
# no journal or record left.
mkdir "$work/few"
# In a sanitizer build, UBSan checks an object's dynamic type by reading
# its vtable through a pipe of its own: at the lowest limits no descriptor is
# left for that pipe, and it reports the game's first such object as one with
# an invalid vptr. Those limits are the release build's to check.
lowest=6
[[ $sanitized == --sanitized ]] && lowest=8
for limit in $(seq "$lowest" 12); do
  (ulimit -n "$limit" && exec timeout 30 "$game" --replay "$work/quit.txt" --record "$work/few/r.txt") >/dev/null 2>"$work/err" && code=0 || code=$?
  err=$(cat "$work/err")
  if [[ $code -ne 1 ]]; then
    failed "ulimit -n $limit: status $code, stderr '$err'"
  elif ! one_line "ulimit -n $limit" "^ostravel: too few file descriptors: the game needs 48 free, and ulimit -n $limit leaves [0-9]+$"; then
    :
  elif [[ -n $(ls -A "$work/few") ]]; then
    failed "ulimit -n $limit: left $(ls -A "$work/few")"
  else
    echo "ok: ulimit -n $limit: one line, status 1, nothing left"
  fi
done

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: a device node, a sticky folder, a folder nobody can list, a full tmpfs, a bind mount (they need root)"
else
  mknod "$work/device" c 1 3  # as /dev/null
  refused "a device node" "$work/device" "a device, not a regular file"
  [[ -c $work/device ]] || failed "a device node: no longer a device"

  # A FILE mounted over: the rename at the end would fail (busy).
  echo "the mounted file" >"$work/source.txt"
  echo "old" >"$work/mounted.txt"
  if mount --bind "$work/source.txt" "$work/mounted.txt" 2>/dev/null; then
    refused "a bind-mounted FILE" "$work/mounted.txt" "^ostravel: cannot record to '.*/mounted.txt': a mount point, which a new record cannot be renamed over$"
  else
    echo "skipped: a bind-mounted FILE (cannot bind-mount here)"
  fi

  # Another user's file in a sticky folder: the rename at the end would fail.
  sticky=$work/sticky
  mkdir -m 1777 "$sticky"
  chmod 755 "$work"
  echo "root's" >"$sticky/theirs.txt"
  chmod 666 "$sticky/theirs.txt"
  mkdir -m 700 "$work/nobody-run"
  chown 65534:65534 "$work/nobody-run"
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups
    env XDG_RUNTIME_DIR="$work/nobody-run" HOME=/nonexistent XDG_STATE_HOME=)
  if "${as_nobody[@]}" test -x "$game"; then
    refused "a sticky folder with another user's file" "$sticky/theirs.txt" \
      "belongs to another user in a sticky folder" "${as_nobody[@]}"
    written "a sticky folder, a file of one's own" "$sticky/mine.txt" "$sticky/mine.txt" 644 "${as_nobody[@]}"

    # A folder one may write to but not list (mode 300): a killed game's
    # journal is still found, by its name, and kept or dropped.
    hidden=$work/hidden
    mkdir -m 300 "$hidden"
    chown 65534:65534 "$hidden"
    start_game "$hidden/r.txt" "$work/long.txt" "${as_nobody[@]}"
    wait_for_clicks "$hidden/.r.txt.ostravel-journal" 2 || failed "a folder nobody can list: no click reached the journal: $(cat "$work/bg.err")"
    kill_game
    last=$(grep ' click ' "$hidden/.r.txt.ostravel-journal" | tail -n 1 | cut -d' ' -f1)
    run "$hidden/r.txt" "${as_nobody[@]}"
    [[ $code -eq 0 ]] || failed "a folder nobody can list: status $code"
    one_line "a folder nobody can list" "leaving its clicks up to $last ms in '$hidden/.r.txt.ostravel-journal'" &&
      replays_to_last_click "a folder nobody can list" "$hidden/.r.txt.ostravel-journal" "$work/long.txt" "${as_nobody[@]}" &&
      echo "ok: a folder nobody can list: the killed game's journal is named, with its last click, and recovers"
    [[ $("${as_nobody[@]}" "$game" --drop-leftovers "$hidden/r.txt") == "dropped '$hidden/.r.txt.ostravel-journal'" ]] ||
      failed "a folder nobody can list: --drop-leftovers did not drop the journal"

    # The folder made read-only mid-game, with no state folder and a working
    # folder the game may not write to either: the journal stays, and the
    # end names it with its last click.
    locked=$work/locked
    mkdir -m 700 "$locked"
    chown 65534:65534 "$locked"
    start_game "$locked/r.txt" "$work/long.txt" setpriv --reuid=65534 --regid=65534 --clear-groups \
      env --chdir=/ XDG_RUNTIME_DIR="$work/nobody-run" HOME=/nonexistent XDG_STATE_HOME=
    wait_for_clicks "$locked/.r.txt.ostravel-journal" 2 || failed "a folder made read-only: no click reached the journal"
    chmod 500 "$locked"
    wait_for_clicks "$locked/.r.txt.ostravel-journal" 4 || failed "a folder made read-only: the journal stopped"
    kill -TERM "$bg_pid"
    end_game
    last=$(grep ' click ' "$locked/.r.txt.ostravel-journal" | tail -n 1 | cut -d' ' -f1)
    [[ $code -eq 143 ]] || failed "a folder made read-only mid-game: status $code"
    one_line "a folder made read-only mid-game" \
      "^ostravel: cannot write the record '$locked/r.txt': Permission denied; its clicks, up to $last ms, are kept in '$locked/.r.txt.ostravel-journal' \(ostravel-sim --recover JOURNAL > FILE makes it a record\)$" &&
      replays_to_last_click "a folder made read-only mid-game" "$locked/.r.txt.ostravel-journal" "$work/long.txt" &&
      echo "ok: a folder made read-only mid-game, nowhere else to write: the journal is named with its last click"
  else
    echo "skipped: a sticky folder, a folder nobody can list (user nobody cannot run $game)"
  fi

  # A full disk takes an empty file but not the journal's reservation.
  full=$work/full
  mkdir "$full"
  if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
    refused "a full tmpfs" "$full/record.txt" "No space left on device"
  else
    echo "skipped: a full tmpfs (cannot mount one here)"
  fi

  # A disk that fills mid-game: the journal goes on in the 1 MiB held ahead
  # of it, then its lines wait, whole; freed, the journal takes them all.
  # Left full, the record goes whole to the state folder, and is named. The
  # disk has room for that 1 MiB and 16 kB more when the game starts, so that
  # no more is held, and the rest fills after the first click.
  reserve=$((1 << 20))
  for after in freed full; do
    what="a disk that fills mid-game and is $after"
    disk=$work/disk-$after
    mkdir "$disk"
    if ! mount -t tmpfs -o size=4m tmpfs "$disk" 2>/dev/null; then
      echo "skipped: $what (cannot mount a tmpfs here)"
      continue
    fi
    dd if=/dev/zero of="$disk/filler" bs=16k count=$(((4 << 20) - reserve - (16 << 10) >> 14)) 2>/dev/null
    journal=$disk/.r.txt.ostravel-journal
    start_game "$disk/r.txt" "$work/burst.txt" env XDG_STATE_HOME="$work/state-$after"
    wait_for_clicks "$journal" 1 || failed "$what: no click reached the journal: $(cat "$work/bg.err")"
    dd if=/dev/zero of="$disk/filler2" bs=4k 2>/dev/null
    # The clicks fill the space held, to the last whole line that fits.
    wait_for_size "$journal" $((reserve - 27)) || failed "$what: the journal stopped at $(stat -c %s "$journal") bytes"
    held=$(grep -c ' click ' "$journal")
    if [[ $held -ge 45001 || $(tail -c 1 "$journal" | od -An -c | tr -d ' ') != '\n' ]]; then
      failed "$what: on the full disk the journal holds $held clicks and ends in $(tail -c 20 "$journal" | od -An -c)"
    fi
    replays_to_last_click "$what, while full" "$journal" "$work/burst.txt"
    if [[ $after == freed ]]; then
      # The next click writes the lines that waited. Killed then, the game
      # leaves a journal that holds every click, and the next game names it.
      rm "$disk/filler" "$disk/filler2"
      wait_for_clicks "$journal" 45002 || failed "$what: the journal did not take the waiting clicks once freed"
      kill_game
      last=$(tail -n 1 "$journal" | cut -d' ' -f1)
      run "$disk/r.txt"
      [[ $code -eq 0 ]] || failed "$what: the next game's status $code"
      one_line "$what" "leaving its clicks up to $last ms in '$journal'" &&
        replays_to_last_click "$what" "$journal" "$work/burst.txt" &&
        echo "ok: $what: no line cut, and the waiting clicks journaled once freed"
    else
      kill -TERM "$bg_pid"
      end_game
      kept=$work/state-$after/ostravel/r.txt
      [[ $code -eq 143 ]] || failed "$what: status $code"
      one_line "$what" "^ostravel: cannot write the record '$disk/r.txt': No space left on device; it is written to '$kept' instead, up to its end at [0-9]+ ms$" &&
        replays_live "$what" "$kept" && ! game_files "$disk" >/dev/null &&
        echo "ok: $what: no line cut, the record whole in the state folder, and named"
    fi
  done

  # A file system that holds no disk ahead (ext2 has no fallocate): a line
  # that finds no room is cut off again at once, and waits whole.
  what="a disk without fallocate that fills mid-game and is freed"
  mkdir "$work/ext2"
  truncate -s 4M "$work/ext2.img"
  # (noreservation: no blocks kept aside for a growing file.)
  if mke2fs -q -t ext2 "$work/ext2.img" 2>/dev/null &&
    mount -o loop,noreservation "$work/ext2.img" "$work/ext2" 2>/dev/null; then
    journal=$work/ext2/.r.txt.ostravel-journal
    start_game "$work/ext2/r.txt" "$work/long.txt"
    wait_for_clicks "$journal" 1 || failed "$what: no click reached the journal: $(cat "$work/bg.err")"
    dd if=/dev/zero of="$work/ext2/filler" bs=1k 2>/dev/null
    # The journal fills the blocks it has, to the last whole line that fits.
    allocated=$(($(stat -c '%b * %B' "$journal")))
    wait_for_size "$journal" $((allocated - 27)) || failed "$what: the journal stopped at $(stat -c %s "$journal") bytes"
    held=$(grep -c ' click ' "$journal")
    sleep 0.5  # clicks that find no room
    if [[ $(grep -c ' click ' "$journal") -ne $held || $(stat -c %s "$journal") -gt $allocated ||
      $(tail -c 1 "$journal" | od -An -c | tr -d ' ') != '\n' ]]; then
      failed "$what: on the full disk the journal went from $held clicks to $(tail -c 40 "$journal" | od -An -c)"
    fi
    rm "$work/ext2/filler"
    wait_for_clicks "$journal" $((held + 10)) || failed "$what: the journal did not take the waiting clicks once freed"
    kill_game
    last=$(tail -n 1 "$journal" | cut -d' ' -f1)
    run "$work/ext2/r.txt"
    [[ $code -eq 0 ]] || failed "$what: the next game's status $code"
    one_line "$what" "leaving its clicks up to $last ms in '$journal'" &&
      replays_to_last_click "$what" "$journal" "$work/long.txt" &&
      echo "ok: $what: no line cut, and the waiting clicks journaled once freed"
  else
    echo "skipped: $what (cannot make and mount an ext2 image here)"
  fi
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "record targets checked"
