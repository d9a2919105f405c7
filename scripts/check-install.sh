#!/bin/bash
# Installs a build into a temporary prefix and uses it as a user would: the
# README's C program built with pkg-config, a small CMake project with
# find_package(torvex), both run from an empty folder, and the Python
# module imported from the prefix with a clean environment.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir="$(grep -m1 '^CMAKE_INSTALL_LIBDIR:' "$build/CMakeCache.txt" | cut -d= -f2)"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
export TORVEX="$prefix/torvex"

echo "== the shared library exports the routines of torvex.h and nothing else"
# The name of each declaration: the word before the first parenthesis of a
# line that starts with a type.
declared=$(grep -E '^[A-Za-z].*\(' "$prefix/include/torvex.h" | sed -E 's/^[^(]*[^a-z0-9_]([a-z][a-z0-9_]*)\(.*/\1/' | sort -u)
# The symbols the linker itself defines in every shared object are no part of it.
exported=$(nm -D --defined-only "$prefix/$libdir/libtorvex.so" | awk '{print $3}' \
  | grep -v -x -E '__bss_start|_edata|_end|_init|_fini' | sort -u)
extra=$(comm -13 <(echo "$declared") <(echo "$exported"))
missing=$(comm -23 <(echo "$declared") <(echo "$exported"))
if [ -n "$extra" ] || [ -n "$missing" ]; then
  [ -n "$extra" ] && { echo "exported but not declared in torvex.h:"; echo "$extra" | head -20; }
  [ -n "$missing" ] && { echo "declared in torvex.h but not exported:"; echo "$missing" | head -20; }
  exit 1
fi
test ! -e "$prefix/include/glbvar.h"

echo "== the window module beside the library, no X in the library"
test -f "$prefix/$libdir/libtorvex-x11.so"
if readelf -d "$prefix/$libdir/libtorvex.so" | grep '(NEEDED)' | grep -E '\[lib(X11|Xt|Xm|Xft|Xext|Xrender|xcb|fontconfig|freetype)'; then
  echo "the installed library needs X libraries"
  exit 1
fi
# A dialog in terminal mode gets its widget IDs only from the module: the
# installed library loads the installed module.
cat > "$work/dialog.c" <<'C'
#include <stdio.h>
#include "torvex.h"
int main(void)
{
    swgmod("ASCI");
    const int id = wgini("VERT");
    wgfin();
    printf("WGINI %d\n", id);
    return 0;
}
C
cc "$work/dialog.c" $(pkg-config --cflags --libs torvex) -Wl,-rpath,"$(pkg-config --variable=libdir torvex)" -o "$work/dialog"
mkdir "$work/run0"
[ "$(cd "$work/run0" && env -u DISPLAY "$work/dialog" </dev/null)" = "WGINI 1" ] || { echo "the installed library does not load its module"; exit 1; }

echo "== the README's C program with pkg-config"
sed -n '/^```c$/,/^```$/p' "$src/README.md" | sed '1d;$d' > "$work/plot.c"
cc "$work/plot.c" $(pkg-config --cflags --libs torvex) -Wl,-rpath,"$(pkg-config --variable=libdir torvex)" -o "$work/plot"
mkdir "$work/run1"
(cd "$work/run1" && "$work/plot" >/dev/null)
qpdf --check "$work/run1/torvex.pdf" >/dev/null

echo "== a CMake project with find_package(torvex)"
mkdir "$work/app" "$work/app-build" "$work/run2"
cat > "$work/app/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(app C)
find_package(torvex REQUIRED)
add_executable(app plot.c)
target_link_libraries(app torvex::torvex)
CMAKE
cp "$work/plot.c" "$work/app/plot.c"
cmake -S "$work/app" -B "$work/app-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_RPATH="$prefix/$libdir" >/dev/null
cmake --build "$work/app-build" >/dev/null
(cd "$work/run2" && "$work/app-build/app" >/dev/null)
qpdf --check "$work/run2/torvex.pdf" >/dev/null

echo "== the Python module from the prefix"
pydir="$(find "$prefix" -name 'torvex*.so' -path '*-packages*' -printf '%h\n' | head -1)"
mkdir "$work/run3"
(cd "$work/run3" && env -i PATH=/usr/bin:/bin HOME="$work" TORVEX="$TORVEX" PYTHONPATH="$pydir" \
  python3 -c "import torvex; torvex.metafl('PDF'); torvex.tvxini(); torvex.tvxfin()" >/dev/null)
qpdf --check "$work/run3/torvex.pdf" >/dev/null
test -f "$pydir/libtorvex-x11.so"
out=$(cd "$work/run3" && env -i PATH=/usr/bin:/bin HOME="$work" TORVEX="$TORVEX" PYTHONPATH="$pydir" \
  python3 -c "import torvex; torvex.swgmod('ASCI'); i = torvex.wgini('VERT'); torvex.wgfin(); print(i)" </dev/null)
[ "$out" = 1 ] || { echo "the Python module does not load the window module: $out"; exit 1; }
echo "install check passed"
