#!/bin/sh
# A plot replayed by TVXDRV equals the plot drawn directly: the same plot is
# written as GKSVEX, CGM and HPGL, each replayed to a format and compared
# with the plot drawn directly to that format, byte for byte where the
# format's precision allows, else by its decoded coordinates or pixels.
# Usage: run_equal.sh TVXDRV PLOTS WORKDIR
set -u
drv=$1 plots=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
differ() { compare -metric AE "$1" "$2" null: 2>&1; }
white() { convert "$1" -fill black +opaque white -format '%[fx:mean*w*h]' info:; }

# The page is 3000 by 2000 units, which the GKSVEX page line (in tenths of
# a centimetre) keeps exactly.
for kind in GKSV:met CGM:cgm HPGL:hpg PNG:png; do
  "$plots" "${kind%%:*}" "direct.${kind#*:}" pages 1 > /dev/null || fail "drawing $kind directly"
done

# Replays into the name of the direct file, in a folder of their own (the
# CGM file holds its own name).
mkdir -p replay
replay() {
  (cd replay && rm -f "direct.$3" && "$drv" "../$1" "$2" "F=direct.$3" -Q > "../$1.$2.log") || fail "replay of $1 to $2"
}

# CGM and HPGL: byte for byte, from GKSVEX and from the format itself.
for from in direct.met direct.cgm; do
  replay "$from" CGM cgm
  cmp -s direct.cgm replay/direct.cgm || fail "$from replayed to CGM differs from the direct CGM"
done
for from in direct.met direct.hpg; do
  replay "$from" HPGL hpg
  cmp -s direct.hpg replay/direct.hpg || fail "$from replayed to HPGL differs from the direct HPGL"
done

# GKSVEX: every field the same, the coordinates to one unit of their
# seventh decimal (the pen moves pass as 32-bit floats).
replay direct.met GKSV met
python3 - direct.met replay/direct.met <<'PY' || fail "GKSVEX replayed to GKSVEX differs"
import sys
def fields(path):
    lines = open(path).read().split('\n')
    out = [lines[0]]
    for line in lines[1:]:
        out += [line[i:i + 10] for i in range(0, len(line), 10)]
    return out
a, b = fields(sys.argv[1]), fields(sys.argv[2])
if len(a) != len(b) or a[0] != b[0]:
    sys.exit("%d and %d fields" % (len(a), len(b)))
for x, y in zip(a[1:], b[1:]):
    if x != y and (float(x) >= 2 or abs(float(x) - float(y)) > 1.5e-7):
        sys.exit("fields %s and %s" % (x, y))
PY

# PNG: the GKSVEX replay pixel for pixel; CGM and HPGL keep coordinates in
# halves and quarters of a unit, so a few edge pixels may fall otherwise,
# but the foreground stays white on the black screen.
replay direct.met PNG png
[ "$(differ direct.png replay/direct.png)" = 0 ] || fail "GKSVEX replayed to PNG differs from the direct PNG"
want=$(white direct.png)
[ "$want" -gt 1000 ] || fail "the direct PNG has $want white pixels"
for from in direct.cgm direct.hpg; do
  replay "$from" PNG png
  pngcheck -q replay/direct.png > /dev/null || fail "pngcheck of $from replayed"
  got=$(white replay/direct.png)
  [ $((got * 100)) -ge $((want * 99)) ] && [ $((got * 100)) -le $((want * 101)) ] ||
    fail "$from replayed to PNG has $got white pixels, not about $want"
  [ "$(differ direct.png replay/direct.png)" -lt 100 ] || fail "$from replayed to PNG: too many pixels differ"
done

[ "$fails" -eq 0 ] && echo "all replays equal the direct plots"
exit "$fails"
