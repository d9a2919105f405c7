#!/bin/bash
# The window driver and the dialog widgets are the window module's: no
# object of the library calls Xlib, Xt or Motif, and of the library's
# objects only the module's loader, the window routines and the dispatch
# reach the entries of the window driver. Inside the module only the
# driver and the widgets call X, and the widgets reach the driver only
# through the library (the module's entry). Reads the symbols of the
# objects.
#   driver_reach.sh NM LIBRARY_OBJECT_LIST MODULE_OBJECT_LIST
# Each list names one object file a line. Prints each reference that
# breaks the rule and exits with 1 when there is any.
set -euo pipefail
nm=$1
mapfile -t library < <(tr ';' '\n' < "$2" | sed '/^$/d')
mapfile -t module < <(tr ';' '\n' < "$3" | sed '/^$/d')
driver=
for o in "${module[@]}"; do
  case $o in */x11.cpp.o) driver=$o ;; esac
done
if [ -z "$driver" ]; then
  echo "no object of the window driver among ${#module[@]} objects of the module"
  exit 1
fi
# What the driver defines, weak symbols of inline code left out.
defined=$("$nm" -g --defined-only "$driver" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u)
[ -n "$defined" ] || { echo "the driver defines nothing"; exit 1; }
# Symbols of Xlib, Xt and Motif, their widget classes among them.
x_symbols='^_?X[a-zA-Z]|^_?xm[A-Z]|WidgetClass$|^_Xm'
bad=0
for o in "${library[@]}"; do
  undefined=$("$nm" -u "$o" | awk '{print $NF}' | sort -u)
  case $o in
    */x11load.cpp.o | */windows.cpp.o | */dispatch.cpp.o) ;;
    *)
      for s in $(comm -12 <(echo "$defined") <(echo "$undefined")); do
        echo "$(basename "$o"): calls the window driver: $(c++filt "$s")"
        bad=1
      done
      ;;
  esac
  for s in $(echo "$undefined" | grep -E "$x_symbols" || true); do
    echo "$(basename "$o"): the library calls X: $s"
    bad=1
  done
done
for o in "${module[@]}"; do
  undefined=$("$nm" -u "$o" | awk '{print $NF}' | sort -u)
  case $o in
    */x11.cpp.o | */x11entry.cpp.o) continue ;;
  esac
  for s in $(comm -12 <(echo "$defined") <(echo "$undefined")); do
    echo "$(basename "$o"): calls the window driver: $(c++filt "$s")"
    bad=1
  done
  case $o in */torvex_widgets_motif.dir/*) continue ;; esac
  for s in $(echo "$undefined" | grep -E "$x_symbols" || true); do
    echo "$(basename "$o"): calls X: $s"
    bad=1
  done
done
exit $bad
