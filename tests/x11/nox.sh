#!/bin/bash
# The library links no X library: neither its own NEEDED entries (readelf)
# nor what the loader brings in with them (ldd) hold Xlib, Xt, Motif or
# their font and protocol libraries; the same for the Python extension. The
# window module holds them, and exports nothing but its entry.
#   nox.sh LIBTORVEX MODULE PYTHON_EXTENSION
set -u
lib=$1 module=$2 ext=$3
x_libs='lib(X11|X11-xcb|Xt|Xm|Xft|Xext|Xrender|Xmu|Xp|Xau|Xdmcp|xcb[-a-z0-9]*|SM|ICE|fontconfig|freetype|png16|jpeg)\.so'
bad=0
for f in "$lib" "$ext"; do
    needed=$(readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [ -n "$needed" ] || { echo "$f: no NEEDED entries read"; bad=1; }
    for n in $(echo "$needed" | grep -E "^$x_libs" || true); do
        echo "$(basename "$f") needs $n"
        bad=1
    done
    for n in $(ldd "$f" | awk '{print $1}' | grep -E "^$x_libs" || true); do
        echo "$(basename "$f") loads $n"
        bad=1
    done
done
# The check sees X where it is: in the module.
for n in libX11.so libXt.so libXm.so; do
    readelf -d "$module" | grep -q "(NEEDED).*\[$n" || { echo "the module does not need $n"; bad=1; }
done
exports=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBRVWi]$/ {print $3}' | sort -u)
[ "$exports" = torvex_x11_module ] || { echo "the module exports: $exports"; bad=1; }
# The library exports its public routines only, none of its internals.
internals=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -E '^(qq|jqq|_Z)' || true)
[ -z "$internals" ] || { echo "the library exports internals: $internals"; bad=1; }
[ $bad = 0 ] && echo "no X in the library"
exit $bad
