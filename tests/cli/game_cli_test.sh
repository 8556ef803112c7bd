#!/usr/bin/env bash
# ostravel's command line: every mistake is reported before any window opens,
# in one line, with status 2, and writes nothing. No display is needed: what
# runs uses Qt's offscreen platform.
#   game_cli_test.sh PATH/TO/ostravel PATH/TO/ostravel-sim
set -u
game="$1"
sim="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '0 click Form1 Command1\n5 jump\n' >"$work/malformed.txt"
printf '0 click Form1 Command1\n' >"$work/good.txt"
mkdir "$work/folder"
record="$work/record.txt"

# expect STATUS STDERR_PATTERN -- ARGS...
expect() {
  local status="$1" pattern="$2"
  shift 3
  local err code
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" "$@" >"$work/out" 2>"$work/err" && code=0 || code=$?
  err=$(cat "$work/err")
  if [[ $code -ne $status ]] || ! [[ $err =~ $pattern ]]; then
    echo "FAIL: ostravel $* -> status $code, stderr '$err'"
    failures=$((failures + 1))
  fi
  if [[ $status -ne 0 && $(wc -l <"$work/err") -ne 1 ]]; then
    echo "FAIL: ostravel $* -> expected one line on stderr, got: $err"
    failures=$((failures + 1))
  fi
  if [[ -e $record ]] || compgen -G "$work/.*.ostravel-*" >/dev/null; then
    echo "FAIL: ostravel $* -> wrote $(find "$work" -mindepth 1 -printf '%f ')"
    failures=$((failures + 1))
    rm -f "$record" "$work"/.*.ostravel-*
  fi
}

# A misused option points to --help; a bad script or record place does not.
expect 2 "^ostravel: unknown option '--fast' \(ostravel --help lists the options\)$" -- --fast
expect 2 "^ostravel: unexpected argument 'play'" -- play
expect 2 '^ostravel: --seed needs a number' -- --seed
expect 2 "^ostravel: --seed needs a whole number from 0 to 2\^64-1, not 'x'" -- --seed x --record "$record"
expect 2 "^ostravel: --seed needs a whole number from 0 to 2\^64-1, not '18446744073709551616'" -- \
  --seed 18446744073709551616
expect 2 "^ostravel: --demo takes a level from 1 to 7, not 'x'" -- --demo x --record "$record"
expect 2 "^ostravel: --demo takes a level from 1 to 7, not '0'" -- --demo 0
expect 2 "^ostravel: --demo takes a level from 1 to 7, not '8'" -- --demo 8
expect 2 '^ostravel: --record needs a file' -- --record
expect 2 '^ostravel: --replay needs a file' -- --replay --record "$record"
expect 2 "^ostravel: cannot record to '$work/no/such/folder/r.txt': No such file or directory" -- \
  --record "$work/no/such/folder/r.txt"
expect 2 "^ostravel: cannot record to '$work/folder': Is a directory" -- --record "$work/folder"
expect 2 "^ostravel: cannot read '$work/missing.txt': No such file or directory" -- \
  --replay "$work/missing.txt" --record "$record"
expect 2 "^ostravel: $work/malformed.txt:2: unknown command 'jump'$" -- --replay "$work/malformed.txt" --record "$record"
expect 2 '^ostravel: --demo and --replay do not go together' -- --demo 2 --replay "$work/good.txt"
# The theatre's options.
expect 2 "^ostravel: --speed takes 0.25, 0.5, 1, 2 or 4, not '3'" -- --speed 3 --record "$record"
expect 2 "^ostravel: --speed takes 0.25, 0.5, 1, 2 or 4, not '0.3'" -- --speed 0.3
expect 2 '^ostravel: --speed takes 0.25, 0.5, 1, 2 or 4 [(]' -- --speed
expect 2 "^ostravel: --at needs a whole number of milliseconds, not '-5'" -- --replay "$work/good.txt" --at -5
expect 2 "^ostravel: --at needs a whole number of milliseconds, not '1s'" -- --replay "$work/good.txt" --at 1s
expect 2 '^ostravel: --at goes with --replay' -- --at 500 --record "$record"
expect 2 '^ostravel: --at goes with --replay' -- --demo 3 --at 500
expect 2 '^ostravel: --paused goes with --replay or --demo' -- --paused
expect 2 '^ostravel: --no-theatre does not go with --speed, --at or --paused' -- --demo --no-theatre --speed 2
expect 2 '^ostravel: --no-theatre does not go with --speed, --at or --paused' -- \
  --replay "$work/good.txt" --at 0 --no-theatre
# Options are checked before the display is reached: a bad one is status 2
# with or without a display, never Qt's "cannot open the display".
expect 2 "^ostravel: unknown option '-x'" -- -x
expect 2 "^ostravel: --demo takes a level from 1 to 7, not '-1'" -- --demo -1
expect 2 "^ostravel: unknown option '-platformx'" -- -platformx offscreen
expect 2 "^ostravel: the Qt option '-platform' needs a value" -- -platform
# A replay reaches no further than a day unless --limit says so.
printf '0 click Form1 Command1\n4611686018427387904 dump\n' >"$work/far.txt"
expect 2 "^ostravel: $work/far.txt:2: time 4611686018427387904 is past the limit of 86400000 ms; --limit MS allows more$" -- \
  --replay "$work/far.txt"
printf '0 click Form1 Command1\n1001 dump\n' >"$work/second.txt"
expect 2 "^ostravel: $work/second.txt:2: time 1001 is past the limit of 1000 ms; --limit MS allows more$" -- \
  --replay "$work/second.txt" --limit 1000
expect 2 "^ostravel: --limit needs a whole number of milliseconds, not '-1'" -- --replay "$work/good.txt" --limit -1
expect 2 "^ostravel: --limit goes with --replay" -- --limit 5
expect 2 "^ostravel: --limit needs a whole number of milliseconds, not 'x'" -- --replay "$work/good.txt" --limit x
# Paths are quoted on one line, control characters escaped, UTF-8 kept.
expect 2 "^ostravel: cannot read '$work/\\\\nforged"$'\xc3\xa9'"': No such file" -- --replay "$work/"$'\nforged\xc3\xa9'
# The record's place: only a regular file, or a link to one, is replaced.
mkfifo "$work/fifo"
ln -s "$work/folder" "$work/link-to-folder"
ln -s "$work/nothing" "$work/dangling"
expect 2 "^ostravel: cannot record to '$work/fifo': a FIFO, not a regular file$" -- --record "$work/fifo"
expect 2 "^ostravel: cannot record to '/dev/null': a device, not a regular file" -- --record /dev/null
expect 2 "^ostravel: cannot record to '/dev/full': a device, not a regular file" -- --record /dev/full
expect 2 "^ostravel: cannot record to '$work/link-to-folder': Is a directory" -- --record "$work/link-to-folder"
expect 2 "^ostravel: cannot record to '$work/dangling': a symbolic link to nothing" -- --record "$work/dangling"
[[ -p $work/fifo && -c /dev/null && -L $work/dangling ]] || { echo "FAIL: a refused record's place changed"; failures=$((failures + 1)); }
# Qt's own options go to Qt with their values (offscreen needs no display;
# the replay quits at once).
printf '0 click Form1 Command1\n100 click LEVEL1 Command5\n' >"$work/quit.txt"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
expect 0 '^$' -- -platform offscreen --replay "$work/quit.txt"
expect 0 '^$' -- --platform offscreen -style fusion -geometry 10x10+5+5 -display :77 --replay "$work/quit.txt"
expect 0 '^$' -- -platform offscreen -reverse --replay - <"$work/quit.txt"
[[ $(env -u DISPLAY "$game" -platform offscreen --replay - <"$work/quit.txt" 2>&1) == "100 ended" ]] ||
  { echo "FAIL: --replay - did not play standard input"; failures=$((failures + 1)); }
# A replay without a seed line plays with seed 0, as in ostravel-sim: LEVEL7's
# robot walks at a random pace, so another seed shows another game.
printf '0 click Form1 Command7\n1500 dump\n1501 click LEVEL7 Command5\n' >"$work/level7.txt"
[[ $(env -u DISPLAY "$game" -platform offscreen --replay "$work/level7.txt" 2>&1) == "$("$sim" "$work/level7.txt")" ]] ||
  { echo "FAIL: a seedless replay plays another game than ostravel-sim's"; failures=$((failures + 1)); }
# In the theatre, at any speed, from any millisecond, and without it, a
# replay prints what ostravel-sim prints: here the lines at or before --at
# print at the start, the rest as play reaches them.
printf '0 click Form1 Command7\n100 dump\n700 dump\n900 click LEVEL7 Command2\n1500 dump\n1501 click LEVEL7 Command5\n' \
  >"$work/dumps.txt"
for options in "" "--speed 4" "--speed 0.25 --at 1400" "--at 800 --speed 2" "--no-theatre" "--at 5000"; do
  # shellcheck disable=SC2086 # the options are words
  [[ $(env -u DISPLAY "$game" -platform offscreen --replay "$work/dumps.txt" $options 2>&1) == "$("$sim" "$work/dumps.txt")" ]] ||
    { echo "FAIL: ostravel --replay with '$options' printed other lines than ostravel-sim"; failures=$((failures + 1)); }
done
# A reader that falls behind the seek to --at still gets every line the seek
# passes, in order, byte for byte as ostravel-sim prints them: here about
# 7 MB come at once, more than lines played live may wait for a reader,
# which takes 16 kB every quarter of a second for two seconds, then reads on.
{
  echo "0 click Form1 Command1"
  seq 1 60000 | sed 's/$/ dump/'
  echo "60100 end"
} >"$work/many-dumps.txt"
slow_reader() {
  for _ in 1 2 3 4 5 6 7 8; do
    dd bs=16k count=1 iflag=fullblock status=none
    sleep 0.25
  done
  cat
}
env -u DISPLAY "$game" -platform offscreen --replay "$work/many-dumps.txt" --at 60000 2>"$work/err" |
  slow_reader >"$work/slow.out"
if ! cmp -s "$work/slow.out" <("$sim" "$work/many-dumps.txt") || [[ -s $work/err ]]; then
  echo "FAIL: a slow reader of --at got $(wc -c <"$work/slow.out") bytes, not ostravel-sim's; stderr '$(cat "$work/err")'"
  failures=$((failures + 1))
fi
# A replay whose last line was cut short (a journal's) plays the lines before
# it, and says which line it left out.
printf '0 click Form1 Command1\n100 click LEVEL1 Command5\n200 cli' >"$work/torn.txt"
expect 0 "^ostravel: $work/torn.txt:3: the last line is cut short and left out \(unknown command 'cli'\)$" -- \
  -platform offscreen --replay "$work/torn.txt"
[[ $(env -u DISPLAY "$game" -platform offscreen --replay "$work/torn.txt" 2>/dev/null) == "100 ended" ]] ||
  { echo "FAIL: a replay cut short did not play its whole lines"; failures=$((failures + 1)); }
# Dropping leftovers is a command of its own.
expect 2 "^ostravel: --drop-leftovers goes alone \(ostravel --help lists the options\)$" -- --drop-leftovers "$record" --seed 1
expect 2 "^ostravel: --drop-leftovers needs a file or a folder" -- --drop-leftovers
[[ $(env -u DISPLAY "$game" --drop-leftovers "$record") == "no leftover journals of '$record'" ]] ||
  { echo "FAIL: --drop-leftovers with nothing to drop"; failures=$((failures + 1)); }
expect 0 '^$' -- --help
expect 0 '^$' -- --version
# shellcheck disable=SC2016 # the text --help prints, $XDG_STATE_HOME not expanded
for option in '--record FILE' '--drop-leftovers FILE' '.FILE.ostravel-journal' 'ostravel-sim --recover JOURNAL > FILE' \
  '$XDG_STATE_HOME/ostravel/' '--speed X' '--at MS' '--paused' '--no-theatre' 'Space' 'Shift'; do
  grep -qF -- "$option" <(env -u DISPLAY "$game" --help) || { echo "FAIL: --help names no $option"; failures=$((failures + 1)); }
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "command-line checks passed"
