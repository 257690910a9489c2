#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own: weston's
# headless back end with its pixman renderer, on a socket in a private
# runtime folder, beside a D-Bus session bus of its own on which no service
# can be started (no desktop portal answers there).
#
#   tests/with_wayland.sh COMMAND [ARGUMENT...]
#
# The command finds the compositor through WAYLAND_DISPLAY (DISPLAY is taken
# away, so that nothing falls back to X11), runs its Qt programs with
# QT_QPA_PLATFORM=wayland, and may read what the clients asked of the
# compositor, request by request, in the file LUMIVEX_WESTON_LOG. The
# compositor and the bus end with the command; its exit status is the
# script's.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 COMMAND [ARGUMENT...]" >&2
    exit 2
fi

# mktemp -d makes the folder readable by its owner alone, as Wayland wants
# of XDG_RUNTIME_DIR.
runtime=$(mktemp -d -t lumivex-wayland.XXXXXX)
compositor=
bus=
stop_all() {
    for process in "$compositor" "$bus"; do
        if [ -n "$process" ]; then
            kill "$process" 2>/dev/null || true
            wait "$process" 2>/dev/null || true
        fi
    done
    rm -rf "$runtime"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

socket=wayland-lumivex
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1600 --height=1000 \
    --socket="$socket" --no-config --idle-time=0 --log="$runtime/weston.log" --logger-scopes=log,proto \
    >"$runtime/weston.out" 2>&1 &
compositor=$!

cat >"$runtime/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
mkfifo "$runtime/bus-address"
dbus-daemon --config-file="$runtime/bus.conf" --nofork --print-address=3 3>"$runtime/bus-address" 2>"$runtime/bus.log" &
bus=$!
address=
read -r address <"$runtime/bus-address" || true
if [ -z "$address" ]; then
    echo "$0: dbus-daemon did not start" >&2
    exit 1
fi

# The compositor is ready once its socket is there and it answers on it.
ready=
for _ in $(seq 1 1800); do
    if ! kill -0 "$compositor" 2>/dev/null; then
        break
    fi
    if [ -S "$runtime/$socket" ] && grep -q "launching '.*weston-desktop-shell'" "$runtime/weston.log" 2>/dev/null; then
        ready=1
        break
    fi
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "$0: weston did not start:" >&2
    cat "$runtime/weston.out" "$runtime/weston.log" >&2 2>/dev/null || true
    exit 1
fi

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    DBUS_SESSION_BUS_ADDRESS="$address" LUMIVEX_WESTON_LOG="$runtime/weston.log" "$@" || status=$?
exit "$status"
