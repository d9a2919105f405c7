#!/bin/bash
# Runs every benchmark once, each beside its peers, and writes one record of
# the run: bench/results/<UTC date and time>.txt, plain text with the
# machine, its load, the build and the peers' versions, a table of the
# workloads (TORVEX, the peers, the ratios, the file sizes, the targets)
# and every benchmark's own output. The one-core cases run pinned to one
# core of the script's own affinity mask, the four-core PDF case to four.
#
# Usage: bash bench/run-all.sh [BUILD]   (default: build-release beside bench/)
#   BUILD is a Release build tree; the benchmark programs and the Python
#   module are built in it first. The peers come from bench/setup.sh.
#   TVX_BENCH_ONE and TVX_BENCH_FOUR override the cores (taskset lists).
#   TVX_BENCH_RECORD overrides the record's file name.
# The whole run takes about five to ten minutes.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
build=$(cd "${1:-$src/build-release}" 2>/dev/null && pwd) || {
  echo "run-all.sh: no build tree ${1:-$src/build-release}" >&2
  exit 2
}
[ -f "$build/CMakeCache.txt" ] || { echo "run-all.sh: $build is not a build tree" >&2; exit 2; }

bash "$here/setup.sh" || { echo "run-all.sh: the peers could not be installed" >&2; exit 1; }

programs=(bench_pipeline bench_raster bench_curve bench_pspdf bench_metafiles bench_formats
          bench_startup bench_colour bench_contour bench_pixels bench_replay bench_hpj bench_world
          torvex_py torvex)
# Re-run CMake first, so that benchmarks added since the tree was configured
# exist as targets.
cmake "$build" >/dev/null || exit 1
cmake --build "$build" -j4 --target "${programs[@]}" >/dev/null || {
  echo "run-all.sh: building the benchmarks failed" >&2
  exit 1
}

# The cores: the first one and the first four of this process's mask.
read -r first_core first_four < <(python3 -c \
  'import os; c = sorted(os.sched_getaffinity(0)); print(c[0], ",".join(map(str, c[:4])))')
one=${TVX_BENCH_ONE:-$first_core}
four=${TVX_BENCH_FOUR:-$first_four}

# The interpreter of the module's benchmark: the first that imports numpy
# and the module (the build's own, else the system's, which has numpy and
# the same ABI).
pyexe=""
for py in "$(sed -n 's/^_\{0,1\}Python3_EXECUTABLE:[A-Z]*=//p' "$build/CMakeCache.txt" | head -1)" /usr/bin/python3; do
  if [ -z "$py" ] || [ ! -x "$py" ]; then continue; fi
  if PYTHONPATH="$build/python" TORVEX="$build/root" "$py" -c 'import numpy, torvex' 2>/dev/null; then
    pyexe=$py
    break
  fi
done

stamp=$(date -u +%Y-%m-%dT%H%MZ)
mkdir -p "$here/results"
record=${TVX_BENCH_RECORD:-$here/results/$stamp.txt}
work=$(mktemp -d /tmp/tvxbench-all.XXXXXX)
trap 'rm -rf "$work"' EXIT
started=$(date +%s)

# run KEY TITLE CORES COMMAND...: runs one benchmark pinned to CORES, keeps
# its output in $work/KEY.out and adds a section to the details.
run() {
  local key=$1 title=$2 cores=$3
  shift 3
  local t0 t1 rc
  echo "run-all.sh: $title" >&2
  {
    echo "=== $title"
    echo "command: taskset -c $cores ${*/#$build\//}"
    echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  } >>"$work/details"
  t0=$(date +%s.%N)
  (cd "$work" && taskset -c "$cores" "$@") >"$work/$key.out" 2>&1
  rc=$?
  t1=$(date +%s.%N)
  {
    cat "$work/$key.out"
    awk -v rc="$rc" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "exit status %d, %.1f s\n\n", rc, t1 - t0 }'
  } >>"$work/details"
}

b=$build/bench
export TORVEX=$build/root
run pipeline "bench_pipeline: segments through the pipeline" "$one" "$b/bench_pipeline"
run raster "bench_raster: 1,000,000-point line as PNG and SVG beside gnuplot" "$one" "$b/bench_raster"
run curve "bench_curve: curve of 1,000,000 points, GKSVEX and no output" "$one" "$b/bench_curve"
run pspdf "bench_pspdf: 1,000,000-point curve as PostScript and PDF beside gnuplot, one core" "$one" \
  "$b/bench_pspdf" 1000000 5
run metafiles "bench_metafiles: 1,000,000-point curve as CGM, WMF and HPGL beside gnuplot" "$one" \
  "$b/bench_metafiles" 1000000 5
run formats1 "bench_formats: 1,000,000-point curve beside PLplot and gnuplot, one core; plots into one folder" \
  "$one" "$b/bench_formats" 1000000 5
run formats4 "bench_formats: the same on four cores" "$four" "$b/bench_formats" 1000000 5
run startup "bench_startup: 100,000-point curve to PDF as a whole process beside PLplot's pdf device" "$one" \
  "$b/bench_startup" 100000 11
run colour "bench_colour: colour matrices and surfaces beside gnuplot and matplotlib" "$one" \
  "$b/bench_colour" 1000 200 3
run contour "bench_contour: contours, shaded cells, triangulation, isosurface beside their peers" "$one" \
  "$b/bench_contour"
run pixels "bench_pixels: shaded triangles and faces through the depth store" "$one" "$b/bench_pixels"
run replay "bench_replay: tvxdrv replaying the curve to PNG" "$one" "$b/bench_replay" 1000000 5
run hpj "bench_hpj: TVXHPJ on an HPGL file of 1,000,000 segments" "$one" "$b/bench_hpj" 1000000 3
run world "bench_world: the full-resolution shoreline to PDF and PNG" "$one" "$b/bench_world"
if [ -n "$pyexe" ]; then
  run module "module_bench.py: 1,000,000 points into the Python module" "$one" \
    "$pyexe" "$here/module_bench.py" --build "$build"
else
  echo "=== module_bench.py: no interpreter imports numpy and the module" >>"$work/details"
  : >"$work/module.out"
fi
ended=$(date +%s)

# The table of the workloads, from the benchmarks' outputs.
summary() {
  echo "| workload | TORVEX | peers | TORVEX/peer | target |"
  echo "|---|---|---|---|---|"
  # awk functions shared by the tables' parsers (awk's own text, not the shell's).
  # shellcheck disable=SC2016
  local common='
    function size(b) { return b >= 1e6 ? sprintf("%.2f MB", b / 1e6) : sprintf("%.0f kB", b / 1e3) }
    # The first field of the line after field k that is a number with a point.
    function number(k,   i) { for (i = k; i <= NF; i++) if ($i ~ /^[0-9]+\.[0-9]+$/) return $i; return "?" }
    function verdict() { return $0 ~ /not met/ ? "not met" : ($0 ~ /met/ ? "met" : "?") }
  '
  for key in formats1 formats4; do
    awk -v which="$([ $key = formats1 ] && echo "one core" || echo "four cores")" -v only="$key" "$common"'
      /^format +program/ { t = 1; next }
      /^format +TORVEX s/ { t = 2; next }
      /^plots into one folder/ { t = 3; next }
      /^$/ { t = 0 }
      t == 1 && NF == 6 {
        f = $1
        if ($2 == "TORVEX") { ts[f] = $4; tb[f] = $6 }
        else if ($2 == "PLplot" && (!(f in ps) || $4 + 0 < ps[f] + 0)) { ps[f] = $4; pb[f] = $6; pd[f] = $3 }
        else if ($2 == "gnuplot") { gs[f] = $4; gb[f] = $6; gd[f] = $3 }
      }
      t == 2 && NF >= 7 {
        f = $1
        if (only == "formats4" && f != "PDF") next
        target = $0
        sub(/^.*\(/, "", target)
        sub(/\)$/, "", target)
        printf "| 1,000,000-point curve, %s, %s | %s s, %s | PLplot %s %s s, %s; gnuplot %s %s s, %s | PLplot %s, gnuplot %s | %s: %s |\n",
          f, which, ts[f], size(tb[f]), pd[f], ps[f], size(pb[f]), gd[f], gs[f], size(gb[f]), $5, $6, target, verdict()
      }
      t == 3 && NF == 4 && $1 ~ /^[0-9]+$/ && only == "formats1" {
        printf "| %s plots into one folder, default names, one core | %s s | %s s with setfil names | %s | %s |\n",
          $1, $2, $3, $4, $1 == 3000 ? "at most 2: " ($4 + 0 <= 2 ? "met" : "not met") : "-"
      }
    ' "$work/$key.out"
  done
  awk "$common"'
    $1 == "TORVEX" && $2 == "PDF" { ts = $3; tb = $5 }
    $1 == "PLplot" && $2 == "pdf" { ps = $3; pb = $5 }
    /^TORVEX\/PLplot pdf/ { r = number(1); v = verdict() }
    END {
      if (r != "")
        printf "| 100,000-point curve to PDF, whole process, one core | %s s, %s | PLplot pdf %s s, %s | %s | at most 0.7: %s |\n",
          ts, size(tb), ps, size(pb), r, v
    }' "$work/startup.out"
  awk "$common"'
    function take(name) { if (index($0, name " ") == 1 && $NF == "bytes") { t[name] = $(NF - 6); b[name] = $(NF - 1) } }
    { take("crvmat PDF"); take("matplotlib imshow PDF"); take("gnuplot image PDF") }
    /^crvmat PDF \/ matplotlib/ { r1 = number(4); v1 = verdict() }
    /^crvmat PDF \/ gnuplot/ { r2 = number(4); v2 = verdict() }
    END {
      if ("crvmat PDF" in t)
        printf "| crvmat 1000 x 1000 to PDF, one core | %s s, %s | matplotlib imshow %s s, %s; gnuplot image %s s, %s | matplotlib %s, gnuplot %s | at most 1 and 2: %s, %s |\n",
          t["crvmat PDF"], size(b["crvmat PDF"]), t["matplotlib imshow PDF"], size(b["matplotlib imshow PDF"]),
          t["gnuplot image PDF"], size(b["gnuplot image PDF"]), r1, r2, v1, v2
    }' "$work/colour.out"
  awk "$common"'
    /^conshd cells 1000x1000/ { ts = number(2); want = "t"; next }
    /^matplotlib contourf/ { ms = number(2); want = "m"; next }
    /^  the same, whole process/ { mw = number(2); next }
    /^  file/ { if (want == "t") tb = $(NF - 1); else mb = $(NF - 1); next }
    /^conshd cells \/ contourf/ { r = number(2); v = verdict() }
    END {
      if (ts != "")
        printf "| conshd cells 1000 x 1000 to PDF, one core | %s s, %s | matplotlib contourf %s s (its process %s s), %s | %s | at most 0.5: %s |\n",
          ts, size(tb), ms, mw, size(mb), r, v
    }' "$work/contour.out"
  awk "$common"'
    /^library.s own work/ { own = number(1) }
    /^numpy float(32|64) / {
      printf "| Python module, 1,000,000 points, numpy %s | conversion %s ms (call %s ms, of which the library %s ms) | - | - | under %s ms: %s |\n",
        $2, $4, $3, own, $6, verdict()
    }' "$work/module.out"
}

{
  echo "TORVEX benchmarks, one run of every workload beside its peers"
  echo
  echo "date (UTC):   $(date -u -d "@$started" '+%Y-%m-%d %H:%M')"
  echo "run time:     $((ended - started)) s"
  echo "source:       $(git -C "$src" rev-parse --short HEAD 2>/dev/null) ($(git -C "$src" rev-parse --abbrev-ref HEAD 2>/dev/null))$([ -n "$(git -C "$src" status --porcelain --untracked-files=no 2>/dev/null)" ] && echo ", with changes not committed")"
  echo "build:        $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt"), $(g++ --version | head -1)"
  echo "machine:      $(uname -srm), $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
  echo "              $(nproc --all) processors, $(nproc) in the mask; $(awk '/^MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo) memory"
  echo "cores:        one core: $one; four cores: $four"
  echo "load:         at start $(sed -n 's/^load at start: //p' "$work/details" | head -1), at end $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "peers:        $(gnuplot --version 2>/dev/null); PLplot $(pkg-config --modversion plplot 2>/dev/null);" \
       "$(/usr/bin/python3 -c 'import matplotlib, numpy, scipy, skimage; print("matplotlib", matplotlib.__version__, "numpy", numpy.__version__, "scipy", scipy.__version__, "scikit-image", skimage.__version__)' 2>/dev/null)"
  echo "module:       ${pyexe:-no interpreter with numpy} $([ -n "$pyexe" ] && "$pyexe" -c 'import sys; print(sys.version.split()[0])')"
  echo
  echo "Times are medians (bench_formats, bench_startup, the module) or the fastest of the rounds (the"
  echo "others), each named in its section below; ratios are TORVEX's time over the peer's. A"
  echo "benchmark's exit status 1 is a target it checks that was not met."
  echo
  summary
  echo
  cat "$work/details"
} >"$record"
echo "run-all.sh: record written to $record" >&2
