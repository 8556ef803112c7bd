#!/bin/bash
# Started where it cannot show itself, the game says what failed in one plain
# line and exits with status 1, instead of Qt's abort and advice to reinstall.
# Usage: no_display.sh PATH/TO/ostravel
source "$(dirname "$0")/x_session.sh"

game=${1:?usage: no_display.sh PATH/TO/ostravel}
# Nothing listens on this display: -displayfd servers take the lowest free number.
unused=:59999
# Nor on this Wayland socket.
no_socket=ostravel-e2e-none-$$

# environment (| between assignments)        the line expected on stderr
cases=(
  "-                                   ostravel: cannot open the display (DISPLAY is not set): start it from a desktop session"
  "DISPLAY=$unused                     ostravel: cannot open the display '$unused': start it from a desktop session"
  "QT_QPA_PLATFORM=wayland             ostravel: cannot open the display (WAYLAND_DISPLAY is not set): start it from a desktop session"
  "QT_QPA_PLATFORM=wayland|WAYLAND_DISPLAY=$no_socket ostravel: cannot open the display '$no_socket': start it from a desktop session"
  "QT_QPA_PLATFORM=bogus|DISPLAY=$unused ostravel: there is no Qt platform plugin 'bogus' (installed: "
  "QT_QPA_PLATFORM=linuxfb             ostravel: the Qt platform plugin 'linuxfb' "
)
for case in "${cases[@]}"; do
    read -r assignments expected <<<"$case"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    if [[ $assignments != - ]]; then
        IFS='|' read -r -a pairs <<<"$assignments"
        environment+=("${pairs[@]}")
    fi
    "${environment[@]}" timeout 20 "$game" >"$e2e_work/out" 2>"$e2e_work/err"
    status=$?
    # libwayland says on its own that it has no XDG_RUNTIME_DIR socket; Qt's
    # lines are ours to tell.
    err=$(grep -v '^error: XDG_RUNTIME_DIR' "$e2e_work/err")
    [[ $status == 1 ]] || fail "$assignments: status $status, stderr: $(cat "$e2e_work/err")"
    [[ $err == "$expected"* && $(wc -l <<<"$err") == 1 ]] || fail "$assignments: stderr was: $(cat "$e2e_work/err")"
    [[ ! -s $e2e_work/out ]] || fail "$assignments: stdout was: $(cat "$e2e_work/out")"
    echo "ok: $assignments: status 1 and one line"
done
