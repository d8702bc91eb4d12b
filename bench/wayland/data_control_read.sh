#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The cost of reading a Wayland program's selection on sway: the program's own data-control
# client (the first read with its connection, then the median of 50 reads on the open
# connection, as inside the running program) against one wl-paste process per read, the
# peers' recipe. The native GTK app of the lab holds "after" selected and copied.
#
# usage (as root, after a build): bench/wayland/data_control_read.sh [BUILD_DIR]
set -eu
# The lab's lib.sh finds the kit from the path of the script that sources it.
case $0 in /*) ;; *) exec sh "$(readlink -f "$0")" "$@" ;; esac
repo=$(readlink -f "$(dirname "$(readlink -f "$0")")/../..")
build=$(readlink -f "${1:-$repo/build}")
kit=$repo/tests/wayland/lab
LAB_DIR=$(mktemp -d)
export LAB_DIR
chmod 755 "$LAB_DIR"
trap '"$kit/lab-stop.sh" sway >/dev/null 2>&1 || true; rm -rf "$LAB_DIR"' EXIT
cd "$kit"
./lab-start.sh sway >/dev/null
run=$LAB_DIR/sway
. ./lib.sh
./lab-run.sh sway python3 tools/native_app.py "looked after" "$run/native.log" "$run/native.ctl" \
    >/dev/null 2>&1 &
wait_for 30 grep -q ' activated=True' "$run/native.log"
app_do "$run/native.log" "$run/native.ctl" focus >/dev/null
lab_input_serial sway "$run/native.log" >/dev/null
app_do "$run/native.log" "$run/native.ctl" 'select after' >/dev/null
app_do "$run/native.log" "$run/native.ctl" copy >/dev/null
mark=$(wc -l <"$run/native.log")
probe=$build/tests/orvik-test-selection-probe
for which in primary clipboard; do
    out=$(./lab-run.sh sway "$probe" $which 50)
    first=$(echo "$out" | head -1)
    median=$(echo "$out" | sed -n 's/^median-ms //p')
    echo "data-control $which: first read (with the connection) ${first##* } ms, then median $median ms (n=50)"
done
# wl-paste as a process, timed inside the session so that lab-run's own start is not counted.
./lab-run.sh sway sh -c '
    i=0; while [ $i -lt 30 ]; do
        s=$(date +%s%N); wl-paste --primary --no-newline >/dev/null; e=$(date +%s%N)
        echo $(( (e - s) / 1000 )); i=$((i + 1))
    done' | sort -n | awk '{a[NR]=$1} END {printf "wl-paste --primary process: median %.2f ms (n=%d)\n", a[int((NR+1)/2)]/1000, NR}'
sleep 0.3
if tail -n +"$((mark + 1))" "$run/native.log" | grep -q ' activated=False'; then
    echo "the app lost its focus during the reads"
else
    echo "the app kept its focus during the reads"
fi
