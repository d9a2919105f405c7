#!/bin/bash
# The window driver is reached only from its own file, the window routines
# and the dispatch, and only the driver and the dialog widgets call Xlib:
# reads the symbols of the library's objects.
#   driver_reach.sh NM OBJECT_LIST
# OBJECT_LIST names one object file a line. Prints each reference that
# breaks the rule and exits with 1 when there is any.
set -euo pipefail
nm=$1
mapfile -t objects < <(tr ';' '\n' < "$2" | sed '/^$/d')
driver=
for o in "${objects[@]}"; do
  case $o in */x11.cpp.o) driver=$o ;; esac
done
if [ -z "$driver" ]; then
  echo "no object of the window driver among ${#objects[@]} objects"
  exit 1
fi
# What the driver defines, weak symbols of inline code left out.
defined=$("$nm" -g --defined-only "$driver" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u)
[ -n "$defined" ] || { echo "the driver defines nothing"; exit 1; }
bad=0
for o in "${objects[@]}"; do
  case $o in
    */x11.cpp.o | */windows.cpp.o | */dispatch.cpp.o) continue ;;
  esac
  undefined=$("$nm" -u "$o" | awk '{print $NF}' | sort -u)
  for s in $(comm -12 <(echo "$defined") <(echo "$undefined")); do
    echo "$(basename "$o"): calls the window driver: $(c++filt "$s")"
    bad=1
  done
  case $o in */torvex_widgets.dir/*) continue ;; esac
  for s in $(echo "$undefined" | grep -E '^X[A-Z]' || true); do
    echo "$(basename "$o"): calls Xlib: $s"
    bad=1
  done
done
exit $bad
