#!/bin/bash
# Replays a GKSVEX file onto an X11 window of the Xvfb server in XVFBDIR:
# the picture is shown, mouse button 2 ends the program with status 0.
# Usage: run_window.sh TVXDRV HANDOVER XVFBDIR WORKDIR
set -u
drv=$1 handover=$2 xvfb=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
DISPLAY=$(cat "$xvfb/display")
export DISPLAY
"$handover" plot.met NONE KEEP > /dev/null 2>&1 || { echo "FAIL: no plot file"; exit 1; }
"$drv" plot.met XWIN > out.log 2>&1 &
pid=$!
title="TORVEX 1 / Click MB2 or MB3 to continue ..."
id=$(timeout 20 xdotool search --sync --name "^TORVEX 1 / Click MB2" 2>/dev/null | head -n1)
if [ -z "$id" ]; then
    echo "FAIL: no window '$title'"; kill "$pid" 2>/dev/null; exit 1
fi
xdotool mousemove --window "$id" 100 100 click 2
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: tvxdrv still running"; kill "$pid"; exit 1; fi
wait "$pid"
status=$?
[ "$status" = 0 ] || { echo "FAIL: exit status $status"; cat out.log; exit 1; }
echo "window replay passed"
