#!/usr/bin/env bash
# Runs a command three times in a row while a processor hog (stress-ng with
# two workers) keeps the machine busy beside it, as other programs do on a
# developer's machine; the first failing run stops it. The hog is stopped
# whatever happens: when the runs end, fail or are interrupted.
#
#   tests/under_load.sh COMMAND [ARGUMENT...]
set -uo pipefail

runs=3
# A process group of its own, so that its workers are stopped with it; and an
# end of its own, should this script be killed before it can stop it.
setsid stress-ng --cpu 2 --timeout 4h --quiet &
hog=$!
stop_hog() {
    kill -TERM -- "-$hog" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 -- "-$hog" 2>/dev/null || break
        sleep 0.5
    done
    kill -KILL -- "-$hog" 2>/dev/null || true
    wait "$hog" 2>/dev/null || true
}
run=
stop() {
    if [ -n "$run" ]; then
        kill -TERM "$run" 2>/dev/null || true
        wait "$run" 2>/dev/null || true
    fi
    stop_hog
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

for number in $(seq "$runs"); do
    echo "== Run $number of $runs, beside stress-ng --cpu 2"
    # Waited for in the background, so that a signal to this script stops
    # the hog at once.
    "$@" &
    run=$!
    status=0
    wait "$run" || status=$?
    run=
    if [ "$status" -ne 0 ]; then
        echo "== Run $number of $runs failed under load"
        exit 1
    fi
done
echo "== $runs runs of $runs passed under load"
