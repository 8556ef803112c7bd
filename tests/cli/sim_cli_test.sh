#!/usr/bin/env bash
# ostravel-sim's command line: exit statuses and the one-line error messages.
set -u
sim="$1"
failures=0

# expect STATUS STDERR_PATTERN STDOUT_PATTERN -- ARGS... (script on stdin)
expect() {
  local status="$1" err_pattern="$2" out_pattern="$3"
  shift 4
  local out err code
  out=$("$sim" "$@" 2>/tmp/sim_cli_err.$$) && code=0 || code=$?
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
}

printf '0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- -
printf '0 dump\n' | expect 0 '^$' '^0 shown Form1$' -- --seed 42 -
printf '0 click Form1 Command8\n9 dump\n' | expect 0 '^$' '^0 ended$' -- -
printf '0 dump\n3 click LEVEL9 Command1\n' | expect 2 '<stdin>:2: unknown window' '^$' -- -
printf '5 dump\n4 dump\n' | expect 2 ':2: time 4 goes back' '^$' -- -
expect 2 "cannot read '/nonexistent/script'" '^$' -- /nonexistent/script </dev/null
expect 2 'cannot read' '^$' -- / </dev/null
expect 2 'no script given' '^$' -- </dev/null
expect 2 'needs a whole number' '^$' -- --seed x - </dev/null
expect 2 "unknown option '--fast'" '^$' -- --fast - </dev/null
expect 0 '^$' 'usage: ostravel-sim' -- --help </dev/null
expect 0 '^$' '^ostravel-sim [0-9]+\.[0-9]+\.[0-9]+$' -- --version </dev/null

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "command-line checks passed"
