#!/usr/bin/env bash
# ostravel-sim's command line: exit statuses and the one-line error messages.
#   sim_cli_test.sh OSTRAVEL_SIM [--sanitized]
set -u
# Every `... | expect` runs expect in this shell, so that its failures count.
shopt -s lastpipe
sim="$1"
sanitized=${2:-}
failures=0

# expect STATUS STDERR_PATTERN STDOUT_PATTERN -- ARGS... (script on stdin)
expect() {
  local status="$1" err_pattern="$2" out_pattern="$3"
  shift 4
  local out err code
  out=$(timeout 60 "$sim" "$@" 2>/tmp/sim_cli_err.$$) && code=0 || code=$?
  err=$(cat /tmp/sim_cli_err.$$)
  rm -f /tmp/sim_cli_err.$$
  if [[ $code -ne $status ]] || ! [[ $err =~ $err_pattern ]] || ! [[ $out =~ $out_pattern ]]; then
    echo "FAIL: ostravel-sim $* -> status $code, stderr '$err', stdout '$out'"
    failures=$((failures + 1))
  fi
  if [[ $status -ne 0 && $(printf '%s\n' "$err" | grep -c '^ostravel-sim: ') -ne 1 ]]; then
    echo "FAIL: ostravel-sim $* -> expected exactly one error line, got: $err"
    failures=$((failures + 1))
  fi
  if [[ $(printf '%s\n' "$err" | awk '{ if (length($0) > longest) longest = length($0) } END { print longest + 0 }') -gt 200 ]]; then
    echo "FAIL: ostravel-sim $* -> an error line longer than 200 characters: ${err:0:300}"
    failures=$((failures + 1))
  fi
}

latest=4611686018427387904  # 2^62, the latest time a script may name

printf '0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- -
printf '0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- --seed 42 -
printf '0 click Form1 Command8\n9 dump\n' | expect 0 '^$' '^0 ended$' -- -
printf '0 dump\n3 click LEVEL9 Command1\n' | expect 2 '<stdin>:2: unknown window' '^$' -- -
printf '5 dump\n4 dump\n' | expect 2 ':2: time 4 goes back' '^$' -- -
expect 2 "cannot read '/nonexistent/script'" '^$' -- /nonexistent/script </dev/null
expect 2 "cannot read '/': Is a directory" '^$' -- / </dev/null

# Standard input that cannot be read is an error, not an empty script.
expect 2 "^ostravel-sim: cannot read '<stdin>': Is a directory$" '^$' -- - </tmp
# A closed descriptor 0 (closed on the command itself: around a function call
# bash would reuse it for the command substitution's pipe).
err=$(timeout 10 "$sim" - 2>&1 >/dev/null <&-) && code=0 || code=$?
if [[ $code -ne 2 || $err != "ostravel-sim: cannot read '<stdin>': Bad file descriptor" ]]; then
  echo "FAIL: ostravel-sim - <&- -> status $code, stderr '$err'"
  failures=$((failures + 1))
fi

# Times up to 2^62 run when --limit allows; later ones, up to the clock's own
# "never", are refused whatever the limit.
printf '%s click Form1 Command7\n%s dump\n' $latest $latest | expect 0 '^$' "^$latest shown LEVEL7
$latest LEVEL7 " -- --limit $latest -
printf '%s dump\n' 4611686018427387905 | expect 2 "<stdin>:1: time '4611686018427387905' is past the latest" '^$' -- \
  --limit 9223372036854775807 -
# A script from outside reaches no further than a day unless --limit says so,
# and is refused before anything runs: a far-off time would hold the program
# for years of CPU time.
printf '0 click Form1 Command1\n4611686018427387904 dump\n' |
  expect 2 '^ostravel-sim: <stdin>:2: time 4611686018427387904 is past the limit of 86400000 ms; --limit MS allows more$' '^$' -- -
printf '0 dump\n86400000 dump\n' | expect 0 '^$' '^0 shown Form1
86400000 shown Form1$' -- -
printf '0 dump\n86400001 dump\n' | expect 2 '^ostravel-sim: <stdin>:2: time 86400001 is past the limit' '^$' -- -
printf '0 dump\n1001 dump\n' | expect 2 '^ostravel-sim: <stdin>:2: time 1001 is past the limit of 1000 ms; --limit MS allows more$' '^$' -- \
  --limit 1000 -
printf '0 click Form1 Command1\n4611686018427387904 end\n' | expect 2 'past the limit' '^$' -- --replay-link -
expect 2 "^ostravel-sim: --limit needs a whole number of milliseconds, not 'x'"$'\n' '^$' -- --limit x - </dev/null
# A journal whose last line was cut short (a full disk, a power cut) plays
# up to its last whole line, and says which line it left out; --recover
# makes it a record that replays to the state at its last click.
journal='# Ostravel journal, process 1: ...\nseed 3\n0 click Form1 Command1\n150 click LEVEL1 Command2\n'
printf "${journal}300 click LEV" |
  expect 0 "^ostravel-sim: <stdin>:5: the last line is cut short and left out \(click needs a window and a control\)$" '^$' -- -
printf "${journal}300 click LEV" |
  expect 0 ':5: the last line is cut short' "^# An Ostravel session: .*
seed 3
0 click Form1 Command1
150 click LEVEL1 Command2
# The game's last state, as the dump below shows it:
# 150 shown LEVEL1
# 150 LEVEL1 .*
150 dump
150 end$" -- --recover -
recovered=$(printf "${journal}300 click LEV" | "$sim" --recover - 2>/dev/null)
if [[ $("$sim" - <<<"$recovered") != "$(printf 'seed 3\n0 click Form1 Command1\n150 click LEVEL1 Command2\n150 dump\n' | "$sim" -)" ]]; then
  echo "FAIL: a recovered journal does not replay to the state at its last click: $recovered"
  failures=$((failures + 1))
fi
printf "${journal}" | expect 2 '^ostravel-sim: --recover goes with a script alone' '^$' -- --recover --replay-link -
printf "${journal}200 click LEVEL1 Comm\n300 dump\n" | expect 2 "^ostravel-sim: <stdin>:5: unknown control 'Comm'" '^$' -- -
# A byte-order mark at the start, as some editors save one, is skipped.
printf '\xef\xbb\xbf0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- -
printf '0 dump\n9223372036854775807 end\n' | expect 2 '<stdin>:2: time .* is past the latest' '^$' -- -
printf '9223372036854775000 click Form1 Command1\n9223372036854775806 dump\n' |
  expect 2 '<stdin>:1: time .* is past the latest' '^$' -- -

# Long lines are refused as they are read; a bad word is quoted short.
{ printf '0 dump\n0 '; head -c 100000000 /dev/zero | tr '\0' x; printf '\n'; } 2>/dev/null |
  expect 2 '^ostravel-sim: <stdin>:2: line longer than 4096 bytes$' '^$' -- -
printf '0 click Form1 %s\n' "$(head -c 4000 /dev/zero | tr '\0' y)" |
  expect 2 "^ostravel-sim: <stdin>:1: unknown control 'y{80}'\.\.\. on 'Form1'$" '^$' -- -
expect 2 "^ostravel-sim: /dev/zero:1: line longer than 4096 bytes$" '^$' -- /dev/zero </dev/null

# Under a memory limit: /dev/zero still ends at once, and a script whose
# events outgrow the memory gets an error, not a crash. The sanitizers' shadow
# memory needs far more address space than such a limit leaves.
if [[ $sanitized == --sanitized ]]; then
  echo "skipped under the sanitizers: the runs under ulimit -v"
else
  ( failures=0; ulimit -v 200000
    expect 2 "^ostravel-sim: /dev/zero:1: line longer than 4096 bytes$" '^$' -- /dev/zero </dev/null
    exit $failures ) || failures=$((failures + 1))
  ( failures=0; ulimit -v 100000
    yes '0 dump' | head -n 10000000 | expect 2 "^ostravel-sim: <stdin>:[0-9]+: out of memory for the script's events$" '^$' -- -
    exit $failures ) || failures=$((failures + 1))
fi
# A seed line sets the seed; --seed wins over it. Level 7's robot walks at a
# random pace, so different seeds print different dumps.
level7='0 click Form1 Command7\n2000 dump\n4000 dump\n'
by_option_7=$(printf "$level7" | "$sim" --seed 7 -)
by_option_8=$(printf "$level7" | "$sim" --seed 8 -)
by_line_7=$(printf "seed 7\n$level7" | "$sim" -)
line_7_option_8=$(printf "seed 7\n$level7" | "$sim" --seed 8 -)
if [[ -z $by_option_7 || $by_option_7 == "$by_option_8" || $by_line_7 != "$by_option_7" ||
      $line_7_option_8 != "$by_option_8" ]]; then
  echo "FAIL: the seed line or --seed was not followed"
  failures=$((failures + 1))
fi
printf '# replay\nseed 18446744073709551615\n0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- -
printf '0 dump\nseed 1\n' | expect 2 '^ostravel-sim: <stdin>:2: seed must come before the first timed line$' '^$' -- -
printf 'seed 1\nseed 1\n' | expect 2 '^ostravel-sim: <stdin>:2: a second seed line$' '^$' -- -
printf 'seed 18446744073709551616\n' | expect 2 "^ostravel-sim: <stdin>:1: malformed seed '18446744073709551616'" '^$' -- -
expect 0 '^$' 'seed <N>' -- --help </dev/null

expect 2 'no script given' '^$' -- </dev/null
# Arguments and paths are quoted short, on one line, whatever they hold.
expect 2 "^ostravel-sim: --seed needs a whole number, not '9{80}'\.\.\."$'\n' '^$' -- --seed "$(printf '9%.0s' {1..5000})" - </dev/null
expect 2 "^ostravel-sim: unknown option '--a\\\\nb'"$'\n' '^$' -- $'--a\nb' - </dev/null
expect 2 "^ostravel-sim: cannot read '/nonexistent/\\\\x1b\[2J"$'\xc3\xa9'"': No such file" '^$' -- $'/nonexistent/\e[2J\xc3\xa9' </dev/null
expect 2 'needs a whole number' '^$' -- --seed x - </dev/null
expect 2 "unknown option '--fast'" '^$' -- --fast - </dev/null
expect 0 '^$' 'usage: ostravel-sim' -- --help </dev/null
printf 'seed 35\n0 click Form1 Command1\n1296 click LEVEL1 Command2\n1297 dump\n1300 end\n' |
  expect 0 '^$' '^1z~0AB100BD1.3!$' -- --replay-link -
printf '0 dump\n' | expect 2 '--replay-link goes with a script' '^$' -- --replay-link --demo 1
expect 0 '^$' 'Lines take effect in file order' -- --help </dev/null
expect 0 '^$' '^ostravel-sim [0-9]+\.[0-9]+\.[0-9]+$' -- --version </dev/null

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "command-line checks passed"
