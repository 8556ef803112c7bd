#!/usr/bin/env bash
# Where --record may write: each kind of place is refused at start with one
# line and status 2, leaving it as it was, or gets the whole record, replaying
# in ostravel-sim, with the mode the place calls for. The game runs on Qt's
# offscreen platform, played by a replay that quits at once.
#   record_targets.sh PATH/TO/ostravel PATH/TO/ostravel-sim
# Rows that need root (a device node, another user, a tmpfs) say when they
# are skipped.
set -u
game=$1
sim=$2
failures=0
work=$(mktemp -d)
mounted=
cleanup() {
  [[ -n $mounted ]] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
umask 022
printf '0 click Form1 Command1\n100 click LEVEL1 Command5\n' >"$work/quit.txt"
chmod 644 "$work/quit.txt"

failed() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
  elif compgen -G "$(dirname "$record")/.ostravel-*" >/dev/null; then
    failed "$what: a temporary file was left"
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
  elif compgen -G "$(dirname "$file")/.ostravel-*" >/dev/null; then
    failed "$what: a temporary file was left"
  else
    echo "ok: $what: written, mode $mode"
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

if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: a device node, a sticky folder, a full tmpfs (they need root)"
else
  mknod "$work/device" c 1 3  # as /dev/null
  refused "a device node" "$work/device" "a device, not a regular file"
  [[ -c $work/device ]] || failed "a device node: no longer a device"

  # Another user's file in a sticky folder: the rename at the end would fail.
  sticky=$work/sticky
  mkdir -m 1777 "$sticky"
  chmod 755 "$work"
  echo "root's" >"$sticky/theirs.txt"
  chmod 666 "$sticky/theirs.txt"
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env "XDG_RUNTIME_DIR=$sticky")
  if "${as_nobody[@]}" test -x "$game"; then
    refused "a sticky folder with another user's file" "$sticky/theirs.txt" \
      "belongs to another user in a sticky folder" "${as_nobody[@]}"
    written "a sticky folder, a file of one's own" "$sticky/mine.txt" "$sticky/mine.txt" 644 "${as_nobody[@]}"
  else
    echo "skipped: a sticky folder (user nobody cannot run $game)"
  fi

  # A full disk takes an empty file but not the record.
  full=$work/full
  mkdir "$full"
  if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
    mounted=$full
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null
    refused "a full tmpfs" "$full/record.txt" "No space left on device"
  else
    echo "skipped: a full tmpfs (cannot mount one here)"
  fi
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "record targets checked"
