#!/bin/bash
# Writes the reference corpus of a build tree and prints one line per file:
# its hash (dates and times masked) and its name.
#   bash tests/corpus/corpus.sh BUILD_DIR OUT_DIR > hashes.txt
# OUT_DIR is emptied first. Compare two lists with diff. With INFLATE=1 the
# compressed data of PDF and PNG files is inflated before hashing, so that
# builds that compress differently compare by what their files hold.
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
rm -rf "${out:?}"/*
export TORVEX=$build/root

devices="GKSV PS EPS POST PSCL PDF SVG PNG TIFF PPM BMP GIF IMAG VIRT CGM WMF HPGL HPA4 KYOC TEKT LN03 CONS VT34 JAVA"
for variant in default portrait rotated unturned reversed small; do
  for dev in $devices; do
    d=$out/plot/$variant/$dev
    mkdir -p "$d"
    (cd "$d" && DISPLAY= "$build/tests/corpus/corpus_plot" "$dev" "$variant" > stdout.txt 2>&1 < /dev/null)
  done
  d=$out/plot/$variant/PDF-nocomp
  mkdir -p "$d"
  (cd "$d" && "$build/tests/corpus/corpus_plot" PDF "$variant" nocomp > stdout.txt 2>&1)
done

# The examples, on the vector and raster formats.
for ex in "$build"/examples/bin/*; do
  [ -x "$ex" ] || continue
  for dev in PDF PNG SVG PS GKSV; do
    d=$out/examples/$(basename "$ex")/$dev
    mkdir -p "$d"
    (cd "$d" && DISPLAY= "$ex" "$dev" > stdout.txt 2>&1 < /dev/null) || true
  done
done

# The files the test programs write, kept per test.
mkdir -p "$out/tests"
for t in "$build"/tests/test_*; do
  [ -x "$t" ] || continue
  TVXTEST_KEEP=$out/tests/$(basename "$t") TORVEX_SOURCE=$(dirname "$0")/../.. \
    "$t" --gtest_brief=1 > /dev/null 2>&1 || echo "corpus: $(basename "$t") failed" >&2
done

[ "${INFLATE:-0}" = 1 ] && python3 "$(dirname "$0")/inflate.py" "$out"

# Dates (dd.mm.yyyy, D:yyyymmddhhmmss, the CGM description's Date:yyyymmdd)
# and times (hh:mm:ss) are masked.
cd "$out"
find . -type f | LC_ALL=C sort | while read -r f; do
  h=$(perl -0777 -pe 's/D:\d{14}/D:DATE/g; s/Date:\d{8}/Date:DATE/g; s/\d\d\.\d\d\.\d{4}/DATE/g; s/\d\d:\d\d:\d\d/TIME/g' "$f" | sha256sum | cut -c1-16)
  echo "$h $f"
done
