#!/bin/bash
# Installs the Python module the way Python users do: `pip install` of the
# source tree into a new virtual environment (without build isolation, as
# where no package index is reachable), then draws a PDF from it in an
# empty folder with TORVEX unset, so that the library must find the device
# table, fonts and other installation data inside the installed package.
# Usage: check-pip.sh [PYTHON]
set -euo pipefail
src="$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)"
python="${1:-python3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== pip install into a virtual environment"
"$python" -m venv "$work/venv"
pip="$work/venv/bin/pip"
# The build backend needs setuptools and wheel in the environment; Debian
# ships both as wheels (python3-setuptools-whl, python3-wheel-whl).
for module in setuptools wheel; do
  if ! "$work/venv/bin/python" -c "import $module" 2>/dev/null; then
    "$pip" install -q --no-index /usr/share/python-wheels/$module-*.whl
  fi
done
rm -rf "$src/build-pip"
# The map files are left out to keep the check short; the rest of the
# installation data is what a full installation holds.
(cd "$src" && CMAKE_ARGS="-DTORVEX_MAPDATA=OFF" "$pip" install -q --no-build-isolation . >"$work/pip.log" 2>&1) \
  || { cat "$work/pip.log"; exit 1; }
rm -rf "$src/build-pip"

echo "== a plot from the environment, TORVEX unset"
mkdir "$work/run"
(cd "$work/run" && env -i PATH=/usr/bin:/bin HOME="$work" "$work/venv/bin/python" - <<'PY' > "$work/run/out.txt"
import os
import torvex
import torvex as again
assert again is torvex
assert torvex.__version__ == "%.1f" % torvex.getver(), (torvex.__version__, torvex.getver())
data = os.path.join(os.path.dirname(torvex.__file__), "data")
assert os.environ["TORVEX"] == data, os.environ["TORVEX"]
assert os.path.isfile(os.path.join(data, "device.dat"))
torvex.metafl("PDF")
torvex.setfil("venv.pdf")
torvex.tvxini()
torvex.complx()
torvex.messag("From a virtual environment", 300, 200)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 5.0, 0.0, 1.0)
torvex.curve([0.0, 5.0, 10.0], [1.0, 4.0, 2.0], 3)
torvex.endgrf()
torvex.tvxfin()
# The window module beside the extension: a dialog in terminal mode gets
# its widget IDs from it.
assert os.path.isfile(os.path.join(os.path.dirname(torvex.__file__), "libtorvex-x11.so"))
torvex.swgmod("ASCI")
assert torvex.wgini("VERT") == 1
torvex.wgfin()
print(torvex.__version__)
PY
)
if grep -q "<<<< Warning" "$work/run/out.txt"; then cat "$work/run/out.txt"; exit 1; fi
qpdf --check "$work/run/venv.pdf" >/dev/null
pdftotext "$work/run/venv.pdf" - >/dev/null
# The usage log of the plot went to the package's own installation data.
site="$("$work/venv/bin/python" -c 'import sysconfig; print(sysconfig.get_path("platlib"))')"
grep -q . "$site/torvex/data/torvex.log"
echo "pip check passed"
