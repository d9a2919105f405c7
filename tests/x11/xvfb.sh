#!/bin/bash
# Starts and stops the X server of the window tests.
#   xvfb.sh start DIR WxHxDEPTH   Xvfb on a free display, no TCP, no window
#                                 manager; DIR/display holds ":N", DIR/pid
#                                 the server's process id
#   xvfb.sh stop DIR              stops the server started in DIR
# Backing store is off, so that a window that is mapped again gets an
# Expose event and only the program can bring its picture back.
set -u
cmd=$1
dir=$2

case "$cmd" in
start)
    screen=$3
    if ! command -v Xvfb >/dev/null; then
        echo "Xvfb is not installed"
        exit 1
    fi
    mkdir -p "$dir"
    rm -f "$dir/pid" "$dir/display" "$dir/fifo"
    mkfifo "$dir/fifo"
    # -noreset: the server keeps running between test programs instead of
    # resetting (and refusing connections) when the last client leaves.
    setsid Xvfb -displayfd 3 -nolisten tcp -noreset -bs -screen 0 "$screen" \
        3>"$dir/fifo" </dev/null >"$dir/xvfb.log" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/pid"
    n=""
    read -r -t 30 n <"$dir/fifo"
    rm -f "$dir/fifo"
    if [ -z "$n" ]; then
        echo "Xvfb did not start:"
        cat "$dir/xvfb.log"
        kill "$pid" 2>/dev/null
        rm -f "$dir/pid"
        exit 1
    fi
    echo ":$n" >"$dir/display"
    echo "Xvfb $screen on :$n (pid $pid)"
    ;;
stop)
    [ -f "$dir/pid" ] || exit 0
    pid=$(cat "$dir/pid")
    kill "$pid" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$dir/pid" "$dir/display"
    ;;
*)
    echo "usage: xvfb.sh start DIR WxHxDEPTH | stop DIR"
    exit 2
    ;;
esac
