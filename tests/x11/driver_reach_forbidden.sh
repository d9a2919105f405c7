#!/bin/bash
# driver_reach.sh catches a forbidden edge: an object calling Xlib and the
# window driver, put among the library's objects, and among the module's
# beside the driver.
#   driver_reach_forbidden.sh NM DRIVER_REACH LIBRARY_LIST MODULE_LIST FORBIDDEN_LIST
set -u
nm=$1 check=$2 library=$3 module=$4 forbidden=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out" 2>/dev/null; exit 1; }

bash "$check" "$nm" "$library" "$module" > "$work/out" 2>&1 || fail "the library and module as built break the rules"

cat "$library" "$forbidden" > "$work/library"
if bash "$check" "$nm" "$work/library" "$module" > "$work/out" 2>&1; then fail "an X call in the library passed"; fi
grep -q "forbidden_edge.cpp.o: calls the window driver: qqwchk(int\*)" "$work/out" || fail "the call of the driver is not named"
grep -q "forbidden_edge.cpp.o: the library calls X: XOpenDisplay" "$work/out" || fail "the Xlib call is not named"

cat "$module" "$forbidden" > "$work/module"
if bash "$check" "$nm" "$library" "$work/module" > "$work/out" 2>&1; then fail "an X call outside the driver passed"; fi
grep -q "forbidden_edge.cpp.o: calls X: XOpenDisplay" "$work/out" || fail "the Xlib call in the module is not named"
grep -q "forbidden_edge.cpp.o: calls the window driver" "$work/out" || fail "the call of the driver in the module is not named"
echo "forbidden edges are caught"
