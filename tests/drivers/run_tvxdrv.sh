#!/bin/sh
# Runs TVXDRV end to end: the hand-over from symfil, conversions checked by
# independent readers, printing through device records, and failures.
# Usage: run_tvxdrv.sh TVXDRV HANDOVER WORKDIR
set -u
drv=$1 handover=$2 work=$3
rm -rf "$work" && mkdir -p "$work/root" && cd "$work" || exit 1
cp "$TORVEX/device.dat" root/ 2>/dev/null
cat >> root/device.dat <<'DAT'
COPIER
GKSV
cat % > printed.met
cat % > printed.met
PRINTP
PNG
cat % > printed.png
cat % > printed.png
DAT
export TORVEX="$work/root"
PATH="$(dirname "$drv"):$PATH"
export PATH
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# The hand-over: symfil starts tvxdrv by name; DELETE removes the plot file.
"$handover" plot.met PNG DELETE > handover.log 2>&1 || fail "handover ended with an error"
pngcheck -q plot.png > /dev/null || fail "handed-over PNG"
[ ! -e plot.met ] || fail "DELETE kept the plot file"

"$handover" plot.met NONE KEEP > /dev/null 2>&1
cp plot.met keep.met
# Conversions, each through its reader.
"$drv" plot TIFF -Q > out.log || fail "TIFF conversion"
tiffinfo plot.tif > /dev/null 2>&1 || fail "TIFF output"
"$drv" plot.met HPGL > out.log || fail "HPGL conversion"
grep -q "The 'HPGL' file 'plot.hpg' is created!" out.log || fail "created message"
hp2xx -q -m pbm -f plot_hp.pbm plot.hpg > /dev/null 2>&1 || fail "hp2xx reads the HPGL output"
"$drv" plot.met CGM -Q > /dev/null || fail "CGM conversion"
# Replays of the converted files.
"$drv" plot.cgm PNG F=cgm.png -Q > /dev/null || fail "CGM replay"
pngcheck -q cgm.png > /dev/null || fail "PNG from CGM"
"$drv" plot.hpg PNG F=hpg.png -Q > /dev/null || fail "HPGL replay"
pngcheck -q hpg.png > /dev/null || fail "PNG from HPGL"
"$drv" plot.cgm POST F=cgm.ps -Q > /dev/null || fail "CGM to PostScript"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage cgm.ps > gs.log 2>&1 || fail "Ghostscript reads the PostScript output"

"$drv" plot.met WMF -Q > /dev/null || fail "WMF conversion"
wmf2svg -o plot_wmf.svg plot.wmf > /dev/null 2>&1 || fail "wmf2svg reads the WMF output"
"$drv" plot.wmf PNG F=wmf.png -Q > /dev/null || fail "WMF replay"
pngcheck -q wmf.png > /dev/null || fail "PNG from WMF"
head -c 100 plot.wmf > cut.wmf
if "$drv" cut.wmf PNG > cutw.log; then fail "truncated WMF accepted"; fi
[ ! -e cut.png ] || fail "partial output of a truncated WMF kept"

# PostScript to a PostScript device: without a page selection or scale it
# is left alone; with them it is re-paged.  The page ends of a three-page
# file are written as "copypage" followed by a blank.
"$drv" plot.met POST F=three.ps -Q > /dev/null || fail "PostScript conversion"
body=$(sed -n '/^%%Page: 1 1/,/showpage/p' three.ps | sed '1d;$d')
{ sed -n '1,/^%%Page: 1 1/p' three.ps
  for n in 1 2 3; do
    sed -n '/^%%Page: 1 1/,/showpage/p' three.ps | sed '1d;$d' | grep -v "translate 5 cm setlinewidth" || true
    if [ $n -lt 3 ]; then echo "p copypage "; echo "%%Page: 1 $((n + 1))"; else echo "p showpage "; fi
  done; } > pages.ps
sed -i "0,/^%%Page: 1 1/s//%%Page: 1 1\n$(grep -m1 'translate 5 cm setlinewidth' three.ps)/" pages.ps
[ -n "$body" ] || fail "PostScript page body"
"$drv" pages.ps POST > same.log || fail "PostScript to POST"
grep -q "The fileformat is already PostScript!" same.log || fail "already PostScript message"
"$drv" pages.ps POST S=0.5 F=half.ps -Q > /dev/null || fail "rescaled PostScript"
grep -q "^%%BoundingBox: " half.ps || fail "bounding box line"
old=$(grep -m1 'translate 5 cm setlinewidth' pages.ps | awk '{print $9}')
new=$(grep -m1 'translate 5 cm setlinewidth' half.ps | awk '{print $9}')
awk -v o="$old" -v n="$new" 'BEGIN { d = n - o / 2; exit !(d < 1e-5 && d > -1e-5) }' || fail "scale halved ($old to $new)"
[ "$(grep -c copypage half.ps)" = 2 ] || fail "S= keeps every page"
"$drv" pages.ps POST P=2 N=1 F=p2.ps -Q > /dev/null || fail "page selection"
[ "$(grep -c copypage p2.ps)" = 0 ] || fail "P=2 N=1 keeps one page"
tail -c 8 p2.ps | grep -q showpage || fail "selected page ends with showpage"
for f in half.ps p2.ps; do
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$f" > gs.log 2>&1 || fail "Ghostscript reads $f"
done

# Printing: the same format prints the input as it stands; another format
# replays into a temporary file that is printed and removed.
"$drv" plot.met COPIER > /dev/null || fail "print as it stands"
cmp -s plot.met printed.met || fail "printed GKSVEX file"
"$drv" plot.met PRINTP > /dev/null || fail "print a replay"
pngcheck -q printed.png > /dev/null || fail "printed PNG"
[ ! -e tvx00000.tmp ] || fail "temporary file kept after printing"

# Failures end with a non-zero status and leave no partial output.
head -c 2000 keep.met > cut.met
if "$drv" cut.met PNG DEL > cut.log; then fail "incomplete GKSVEX accepted"; fi
grep -q "is created" cut.log && fail "created message after a failed replay"
[ ! -e cut.png ] || fail "partial output kept"
[ -e cut.met ] || fail "DEL removed the input of a failed replay"
head -c 300 plot.cgm > cut.cgm
if "$drv" cut.cgm PNG > cutc.log; then fail "truncated CGM accepted"; fi
grep -q "Unexpected end of CGM file" cutc.log || fail "truncated CGM message"
if "$drv" missing PNG > miss.log; then fail "missing input accepted"; fi
grep -q "missing.met doesn't exist!" miss.log || fail "missing input message"
if "$drv" plot.met PNG P=0 > p.log; then fail "P=0 accepted"; fi
grep -q "Not allowed starting page" p.log || fail "starting page message"
"$drv" plot.met NONE N=-0.00001 > /dev/null || fail "N=-0.00001 refused"
if "$drv" plot.met PNG extra > x.log; then fail "third parameter accepted"; fi
grep -q "Not allowed parameter extra in TVXDRV!" x.log || fail "third parameter message"
long=$(printf 'a%.0s' $(seq 1 70))
if "$drv" "$long" PNG > long.log; then fail "long name accepted"; fi
if "$drv" plot.met NOSUCH > dev.log; then fail "unknown device accepted"; fi
grep -q "The device NOSUCH is not defined!" dev.log || fail "unknown device message"
"$drv" > help.log || fail "help"
grep -q "TVXDRV replays" help.log || fail "help text"

# -V: the version box alone, or after the run; WS= sizes the window or
# raster; V= loads a colour-table file of red, green, blue triples. (A name
# beginning "KEE" would be the option KEEP.)
cp keep.met saved.met
"$drv" -V > ver.log || fail "-V alone"
grep -q "TVXDRV, Version" ver.log || fail "version box of -V"
"$drv" saved.met PNG WS=400,300 F=ws.png -V > ws.log || fail "WS=400,300"
[ "$(identify -format '%w %h' ws.png)" = "400 300" ] || fail "WS=400,300 gives $(identify -format '%w %h' ws.png)"
sed -n '/is created/,$p' ws.log | grep -q "TVXDRV, Version" || fail "version box after the run"
for bad in WS=400 WS=400,x WS=; do
  if "$drv" saved.met PNG "$bad" F=bad.png > bad.log; then fail "$bad accepted"; fi
  grep -q "Syntax error" bad.log || fail "syntax error message of $bad"
  [ ! -e bad.png ] || fail "output written after $bad"
done
printf '0 0 1\n1 1 0\n1 1 0\n1 1 0\n1 1 0\n1 1 0\n1 1 0\n1 1 0\n1 1 0\n' > blue.vlt
"$drv" saved.met PNG V=blue.vlt F=blue.png -Q > /dev/null || fail "V=blue.vlt"
most=$(convert blue.png -format %c histogram:info:- | sort -rn | head -1)
case "$most" in *"(0,0,255)"*) ;; *) fail "V= background: $most";; esac
printf '0 0 1\n1 x 0\n' > word.vlt
if "$drv" saved.met PNG V=word.vlt > vlt.log; then fail "V= with a word accepted"; fi
grep -q "Not a number in word.vlt" vlt.log || fail "V= word message"
if "$drv" saved.met PNG V=none.vlt > vlt.log; then fail "V= of a missing file accepted"; fi
grep -q "Open error in none.vlt" vlt.log || fail "V= open error message"

[ "$fails" -eq 0 ] && echo "all TVXDRV runs passed"
exit "$fails"
