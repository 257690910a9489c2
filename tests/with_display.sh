#!/usr/bin/env bash
# Runs a command on an X server of its own, as `xvfb-run -a` does, but with
# the display number chosen by the server itself as it starts (-displayfd):
# xvfb-run -a picks a number before its server starts, and two runs started
# at the same moment (two developers' tests on one machine) can pick the same.
#
#   tests/with_display.sh "SERVER ARGUMENTS" COMMAND [ARGUMENT...]
#
# The server listens on a local socket only and ends with the command; the
# command's exit status is the script's.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 \"SERVER ARGUMENTS\" COMMAND [ARGUMENT...]" >&2
    exit 2
fi
server_arguments=$1
shift

work=$(mktemp -d -t lumivex-display.XXXXXX)
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 130' INT TERM HUP

mkfifo "$work/display"
# shellcheck disable=SC2086 # the server's arguments are words of their own
Xvfb -displayfd 3 -nolisten tcp $server_arguments 3>"$work/display" 2>"$work/server.log" &
server=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
