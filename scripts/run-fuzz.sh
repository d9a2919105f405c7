#!/bin/bash
# Builds the fuzz targets of the readers of outside files with clang's
# libFuzzer (address and undefined-behaviour sanitizers) and runs each for a
# bounded time on a copy of its seed corpus. A finding fails the run; the
# input that found it is left in build-fuzz/findings.
# Usage: run-fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_FUZZ=ON >/dev/null
targets=(fuzz_checker_source:tests/checker/fixtures
         fuzz_helpfile:tests/fuzz/corpus/helpfile
         fuzz_keyfile:tests/fuzz/corpus/keyfile
         fuzz_plotfile:tests/fuzz/corpus/plotfile
         fuzz_gksvex:tests/fuzz/corpus/gksvex
         fuzz_bitmap:tests/fuzz/corpus/bitmap
         fuzz_bmp:tests/fuzz/corpus/bmp
         fuzz_gif:tests/fuzz/corpus/gif
         fuzz_bdf:tests/fuzz/corpus/bdf
         fuzz_gksvex_replay:tests/fuzz/corpus/gksvex_replay
         fuzz_cgm_replay:tests/fuzz/corpus/cgm_replay
         fuzz_hpgl_replay:tests/fuzz/corpus/hpgl_replay
         fuzz_wmf_replay:tests/fuzz/corpus/wmf_replay
         fuzz_ps_replay:tests/fuzz/corpus/ps_replay
         fuzz_maps:tests/fuzz/corpus/maps
         fuzz_gksvex_hpj:tests/fuzz/corpus/gksvex_hpj
         fuzz_cgm_hpj:tests/fuzz/corpus/cgm_hpj
         fuzz_hpgl_hpj:tests/fuzz/corpus/hpgl_hpj)
names=()
for t in "${targets[@]}"; do names+=("${t%%:*}"); done
cmake --build build-fuzz -j"$(nproc)" --target "${names[@]}"
mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  name="${t%%:*}"; seeds="${t#*:}"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name for ${seconds}s"
  if ! "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -max_len=8192 \
       -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=0 \
       "$corpus" "$seeds" > "build-fuzz/$name.log" 2>&1; then
    echo "$name found a fault:"; tail -40 "build-fuzz/$name.log"; status=1
  fi
done
exit $status
