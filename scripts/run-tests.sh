#!/bin/bash
# Installs what is missing, builds TORVEX with the address and
# undefined-behaviour sanitizers and runs every test; then builds it
# optimised with warnings as errors, runs every test again and checks the
# installation from a temporary prefix, and runs
# the fuzz targets of the readers of outside files for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVEX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j"$(nproc)"
cd ..

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTORVEX_WERROR=ON >/dev/null
cmake --build build-release -j"$(nproc)"
(cd build-release && ctest --output-on-failure -j"$(nproc)")

# Installed into a temporary prefix and used as a user would.
bash scripts/check-install.sh build-release

# Installed by pip into a virtual environment, as Python users do.
bash scripts/check-pip.sh "$(grep -m1 "^_Python3_EXECUTABLE:" build-release/CMakeCache.txt | cut -d= -f2)"

# The readers of outside files under libFuzzer, a bounded time each.
bash scripts/run-fuzz.sh 20
