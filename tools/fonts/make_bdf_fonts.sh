#!/bin/bash
# Makes the twelve BDF bitmap fonts of the installation (data/fonts) from
# the URW base 35 fonts of the Debian package fonts-urw-base35 with
# otf2bdf: complex from C059 Roman, simplex from Nimbus Sans Narrow and
# helvetica from Nimbus Sans, at 72 dpi so that a point is a pixel. The
# glyphs are the Latin-1 range and the Latin-2 letters (up to U+017F) that
# the character sets map to.
# Usage: tools/fonts/make_bdf_fonts.sh [output folder, default data/fonts]
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-data/fonts}"
src=/usr/share/fonts/opentype/urw-base35
command -v otf2bdf >/dev/null || { echo "otf2bdf is not installed"; exit 1; }
mkdir -p "$out"
make() {  # name font size
    # otf2bdf ends with status 1 even when it wrote the font.
    otf2bdf -r 72 -p "$3" -l "32_126 160_383" -o "$out/$1.bdf" "$src/$2" || true
    grep -q '^ENDFONT' "$out/$1.bdf" || { echo "otf2bdf failed for $1"; exit 1; }
}
for s in 10 12 14 18; do make "complx$s" C059-Roman.otf "$s"; done
for s in 8 10 12 14; do make "simplx$s" NimbusSansNarrow-Regular.otf "$s"; done
for s in 10 12 14 18; do make "helve$s" NimbusSans-Regular.otf "$s"; done
