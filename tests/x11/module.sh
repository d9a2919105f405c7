#!/bin/bash
# The window module as a user's program meets it: a copy of the shared
# library in a folder of its own, run through LD_LIBRARY_PATH by a program
# linked with -ltorvex only. Without the module beside it (missing, not a
# module, or a module of another version) a window device stops with the
# message of a missing display, even with a display at hand, and the PDF
# drawn before is whole; a failed load is not tried again; a module in the
# current folder is not loaded.
# With the module copied beside the library the window opens.
#   module.sh FIXTURE_DIR MODPLOT LIBTORVEX MODULE BAD_MODULE
set -u
fixture=$1 prog=$2 lib=$3 module=$4 bad=$5

. "$(dirname "$0")/common.sh"

need_tools xdotool qpdf readelf
use_display "$fixture"

soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "no SONAME in $lib"
mkdir -p "$work/lib" "$work/run"
cp -L "$lib" "$work/lib/$soname"

# Runs the program from the folder run with the library copy; waits for
# its end and sets status.
run_alone() {
    rm -f "$work/run/plot.pdf"
    (cd "$work/run" && LD_LIBRARY_PATH="$work/lib" timeout 30 "$prog" plot.pdf </dev/null >"$work/out" 2>&1)
    status=$?
}

without_module() {
    local what=$1
    run_alone
    grep -qx "LIB $work/lib/$soname" "$work/out" || fail "$what: not run with the copy of the library"
    [ "$status" != 0 ] || fail "$what: the window plot ended with status 0"
    [ "$status" != 124 ] || fail "$what: the program hangs"
    [ "$status" -lt 128 ] || fail "$what: the program crashed (status $status)"
    qpdf --check "$work/run/plot.pdf" >/dev/null || fail "$what: the PDF file is not whole"
    printf '%s\n' "PDF done" "DISPLAY NONE" "WGINI -1" \
        " <<<< X-Window display cannot be opened!" "        **** STOP in TVXINI ****" >"$work/want"
    grep -v '^LIB ' "$work/out" | diff "$work/want" - || fail "$what: output differs"
}

without_module "no module"
# A module in the current folder is foreign code: not loaded.
cp "$module" "$work/run/libtorvex-x11.so"
without_module "module only in the current folder"
rm "$work/run/libtorvex-x11.so"
printf 'not a shared object\n' >"$work/lib/libtorvex-x11.so"
without_module "a file that is not a module"
# A failed load is remembered: the display query, the dialog and the window
# plot try the module once in all.
(cd "$work/run" && LD_DEBUG=files LD_LIBRARY_PATH="$work/lib" timeout 30 "$prog" plot.pdf </dev/null \
    >/dev/null 2>"$work/debug")
tries=$(grep -c "file=$work/lib/libtorvex-x11.so " "$work/debug")
[ "$tries" = 1 ] || fail "the module was tried $tries times"
cp "$bad" "$work/lib/libtorvex-x11.so"
without_module "a module of another version"

# The module beside the library: the window opens and waits for a button.
cp "$module" "$work/lib/libtorvex-x11.so"
rm -f "$work/run/plot.pdf"
(cd "$work/run" && exec env LD_LIBRARY_PATH="$work/lib" "$prog" plot.pdf </dev/null >"$work/out" 2>&1) &
pid=$!
title="TORVEX 1 / Click MB2 or MB3 to continue ..."
id=$(timeout 20 xdotool search --sync --name "^TORVEX 1 / Click MB2 or MB3 to continue \.\.\.\$" 2>/dev/null | head -n1)
[ -n "$id" ] || fail "no window '$title' with the module"
xdotool mousemove --window "$id" 50 50 click 2
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after the click"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "exit status $status with the module"
grep -qx "LIB $work/lib/$soname" "$work/out" || fail "not run with the copy of the library"
qpdf --check "$work/run/plot.pdf" >/dev/null || fail "the PDF file is not whole"
printf '%s\n' "PDF done" "DISPLAY XWIN" "WGINI 1" "ENDED" >"$work/want"
grep -v '^LIB ' "$work/out" | diff "$work/want" - || fail "output with the module differs"
# A library found through a relative folder finds its module all the same.
out=$(cd "$work/run" && env -u DISPLAY LD_LIBRARY_PATH=../lib timeout 30 "$prog" plot.pdf </dev/null 2>&1)
echo "$out" | grep -qx "WGINI 1" || { echo "$out" >"$work/out"; fail "no module for a library found through ../lib"; }
echo "module checks passed"
