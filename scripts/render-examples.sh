#!/bin/bash
# Installs what is missing, builds TORVEX and renders every example program
# into build/examples-out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
rm -rf build/examples-out && mkdir -p build/examples-out
cmake --build build --target render_examples
echo "Rendered into $(pwd)/build/examples-out:"
ls -l build/examples-out
