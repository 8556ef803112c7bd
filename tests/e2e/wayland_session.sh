# shellcheck shell=bash
# Sourced by the end-to-end scripts that run the game natively on Wayland:
# weston with its headless backend, on a socket of its own in a private
# XDG_RUNTIME_DIR (mode 0700, from x_session.sh). Stopped on every way out.
#
#   source x_session.sh; source wayland_session.sh
#   need_tools weston
#   start_wayland_session    # sets WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland
# shellcheck disable=SC2154 # e2e_work: x_session.sh's, sourced first

weston_pid=

stop_wayland_session() {
    stop_process "$weston_pid"
    weston_pid=''
}
trap 'stop_wayland_session; cleanup' EXIT

start_wayland_session() {
    local socket="ostravel-e2e-$$-$RANDOM"
    stop_wayland_session
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
        >"$e2e_work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
        is_running "$weston_pid" || fail "weston did not start: $(cat "$e2e_work/weston.log")"
        sleep 0.1
    done
    [[ -S $XDG_RUNTIME_DIR/$socket ]] || fail "weston made no socket in 10 s: $(cat "$e2e_work/weston.log")"
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    unset DISPLAY
}

# Qt's Wayland plugin must be there for these tests to mean anything.
need_wayland_plugin() {
    local plugins
    plugins=$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null)
    if [[ -z $plugins ]]; then
        echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"
        exit 77
    fi
}
