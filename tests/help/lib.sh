# Shared by the help program's test scripts: a temporary tree with the
# logical names set, a keyword file per run, and checks of the output.
set -euo pipefail
: "${KARHELP:?KARHELP must name the karhelp program}"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export KAR_HELP=$WORK/help KAR_WORK=$WORK/work KAROSHOME=$WORK/home KAR_MONIT=$WORK/monit
export APP_PROC=$WORK/proc CON_PROC=$WORK/contrib KAR_KEYFILE=$WORK/keys
unset KAR_CONTEXT KARVERS KAR_HOME PIPE_HOME
mkdir -p "$WORK"/help "$WORK"/work "$WORK"/home "$WORK"/monit "$WORK"/proc "$WORK"/contrib "$WORK"/run
cd "$WORK/run"
failures=0

# put FILE: writes standard input to FILE below the tree.
put() {
    mkdir -p "$(dirname "$WORK/$1")"
    cat > "$WORK/$1"
}

# run "IN_A" [NAME=value]...: writes the keyword file (session "AB", no
# paging unless the arguments say otherwise) and runs karhelp with the
# caller's standard input.  Output, errors and status land in $WORK.
run() {
    local -A k=([IN_A]="$1" ["KAR\$SESS"]="0123456789AB" [LOG]="0,0,0,0,0,0,0,0,0,0,24" [ERROR]="0,2")
    shift
    local a
    for a in "$@"; do k[${a%%=*}]=${a#*=}; done
    : > "$WORK/keys"
    for a in IN_A INPUTC "KAR\$SESS" KAR\$MODE LOG ERROR FULLFILE; do
        [ -n "${k[$a]+set}" ] && echo "$a = ${k[$a]}" >> "$WORK/keys"
    done
    set +e
    "$KARHELP" > "$WORK/out" 2> "$WORK/err"
    echo $? > "$WORK/status"
    set -e
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect NAME [STATUS]: compares the output with standard input (a CR shows
# as \r) and the exit status with STATUS (default 0); nothing on stderr.
expect() {
    local name=$1 status=${2:-0}
    sed 's/\r/\\r/g' "$WORK/out" > "$WORK/out.shown"
    # Output that stops inside a line (at a prompt) ends with a mark.
    if [ -s "$WORK/out" ] && [ "$(tail -c1 "$WORK/out" | od -An -tx1 | tr -d ' ')" != 0a ]; then
        printf '<eof>\n' >> "$WORK/out.shown"
    fi
    if ! diff -u - "$WORK/out.shown" > "$WORK/diff"; then
        fail "$name: output differs (- expected, + shown)"
        cat "$WORK/diff"
    elif [ "$(cat "$WORK/status")" != "$status" ]; then
        fail "$name: exit status $(cat "$WORK/status"), expected $status"
    elif [ -s "$WORK/err" ]; then
        fail "$name: messages on stderr"
        cat "$WORK/err"
    else
        echo "ok: $name"
    fi
}

# expect_file NAME FILE: compares FILE below the tree with standard input.
expect_file() {
    local name=$1 file=$2
    if ! diff -u - "$WORK/$file" > "$WORK/diff"; then
        fail "$name: $file differs (- expected, + found)"
        cat "$WORK/diff"
    else
        echo "ok: $name"
    fi
}

finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
}
