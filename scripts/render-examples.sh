#!/bin/bash
# Installs what is missing, builds TORVEX, installs it into a prefix and
# renders the example gallery into build/examples-out (open index.html).
# The prefix is build/prefix unless PREFIX names another one, e.g.
#   PREFIX=/usr/local sudo -E bash scripts/render-examples.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
prefix="${PREFIX:-$(pwd)/build/prefix}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build >/dev/null
rm -rf build/examples-out
cmake --build build --target render_examples
echo "Installed into $prefix"
echo "Gallery: $(pwd)/build/examples-out/index.html"
