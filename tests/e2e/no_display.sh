#!/bin/bash
# Started with no display to show it on, the game says so in one plain line
# and exits with status 1, instead of Qt's abort and advice to reinstall.
# Usage: no_display.sh PATH/TO/ostravel
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: no_display.sh PATH/TO/ostravel}
# Nothing listens on this display: -displayfd servers take the lowest free number.
unused=:59999

# how the display is given   the line expected on stderr
cases=(
  "unset   ostravel: cannot open the display (DISPLAY is not set): start it from a desktop session"
  "unused  ostravel: cannot open the display '$unused': start it from a desktop session"
)
for case in "${cases[@]}"; do
    read -r how expected <<<"$case"
    if [[ $how == unset ]]; then
        env -u DISPLAY "$game" >"$e2e_work/out" 2>"$e2e_work/err"
    else
        DISPLAY=$unused "$game" >"$e2e_work/out" 2>"$e2e_work/err"
    fi
    status=$?
    [[ $status == 1 ]] || fail "display $how: status $status, stderr: $(cat "$e2e_work/err")"
    [[ $(cat "$e2e_work/err") == "$expected" ]] || fail "display $how: stderr was: $(cat "$e2e_work/err")"
    [[ ! -s $e2e_work/out ]] || fail "display $how: stdout was: $(cat "$e2e_work/out")"
    echo "ok: display $how: status 1 and one line"
done
