# Shared by the X11 test scripts, sourced after their arguments are read:
# a work folder removed at exit together with the program under test
# (its process id in pid), fail() with the program's output (work/out),
# the check for the X clients a script drives, and the fixture's display.
# label, when set before sourcing, names the case in failure messages.
work=$(mktemp -d)
pid=""

cleanup() {
    exec 7>&- 2>/dev/null
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL${label:+ ($label)}: $*"
    if [ -s "$work/out" ]; then
        echo "--- program output:"
        cat "$work/out"
    fi
    exit 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

# DISPLAY of the X server the fixture folder $1 started.
use_display() {
    [ -f "$1/display" ] || fail "no X server: the fixture did not start"
    DISPLAY=$(cat "$1/display")
    export DISPLAY
}
