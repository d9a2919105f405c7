#!/bin/sh
# Runs TVXDRV on PostScript files of the library: replay onto other devices
# with page selection, embedded images, and re-paging onto PostScript.
# Usage: run_postscript.sh TVXDRV PLOTS WORKDIR HANDOVER
set -u
drv=$1 plots=$2 work=$3 handover=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# Pictures (BEGIN PICTURE elements) of a CGM file, read by its element heads.
pictures() {
  python3 - "$1" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
i = n = 0
while i + 2 <= len(d):
    h = struct.unpack('>H', d[i:i + 2])[0]; i += 2
    length = h & 31
    if length == 31:
        length = struct.unpack('>H', d[i:i + 2])[0] & 0x7FFF; i += 2
    if h >> 12 == 0 and (h >> 5) & 0x7F == 3:
        n += 1
    i += length + (length & 1)
print(n)
PY
}
# Pixels in which two pictures differ, by ImageMagick.
differ() { compare -metric AE "$1" "$2" null: 2>&1; }
# Renders one page of a PostScript file with Ghostscript.
render() { gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r30 -dFirstPage="$2" -dLastPage="$2" -sOutputFile="$3" "$1"; }
pages() { gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox "$1" 2>&1 | grep -c '^%%HiResBoundingBox'; }
# Ghostscript reads a file to its end without a word.
gs_clean() {
  gs_said=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$1" 2>&1) && [ -z "$gs_said" ]
}

"$plots" POST three.ps pages 3 > /dev/null || fail "three-page plot"
"$plots" PSCL tall.ps portrait > /dev/null || fail "portrait plot"
"$plots" PSCL image.ps image > /dev/null || fail "image plot"
"$plots" PNG image.png image > /dev/null || fail "image drawn directly"
[ "$(pages three.ps)" = 3 ] || fail "the library's file has three pages"

# Replay onto CGM: every page, or the pages P= and N= select.
for sel in "3:" "1:P=2 N=1" "2:P=2" "1:P=3" "3:N=0"; do
  want=${sel%%:*} opts=${sel#*:}
  rm -f sel.cgm
  # shellcheck disable=SC2086
  "$drv" three.ps CGM F=sel.cgm -Q $opts > sel.log || fail "replay with $opts"
  [ "$(pictures sel.cgm)" = "$want" ] || fail "replay with '$opts' gives $(pictures sel.cgm) pictures, not $want"
done
# The page the replay selects is the page re-paging selects.
"$drv" three.ps PNG F=second.png P=2 N=1 -Q > /dev/null || fail "replay of page 2"
"$drv" three.ps POST F=second.ps P=2 N=1 -Q > /dev/null || fail "re-paging of page 2"
"$drv" second.ps PNG F=again.png -Q > /dev/null || fail "replay of the re-paged page 2"
[ "$(differ second.png again.png)" = 0 ] || fail "page 2 replayed from both files differs"
"$drv" three.ps PNG F=third.png P=3 -Q > /dev/null
[ "$(differ second.png third.png)" = 0 ] && fail "pages 2 and 3 replay alike"

# A page left out gives the output nothing of its own, but the colour it
# leaves in force reaches the first page drawn: page 2 of a file whose
# page 1 draws in red and then sets magenta replays as a file of page 2
# alone that sets magenta first (GKSVEX writes every colour change).
sed '/^%%Page: 1 1$/q' three.ps > head.ps
scale='150 cm 200 cm translate 5 cm setlinewidth 1.005463 1.005463 scale'
{ cat head.ps
  printf '%s\n255 0 0 f 100 100 u 2000 100 d p\n255 0 255 f\nerasepage showpage\n' "$scale"
  printf '%%%%Page: 2 2\n%s\n100 300 u 2000 300 d p\nshowpage\n%%%%Trailer\n%%%%Pages: 2\n%%%%EOF\n' "$scale"
} > carry.ps
{ cat head.ps
  printf '%s\n255 0 255 f\n100 300 u 2000 300 d p\nshowpage\n%%%%Trailer\n%%%%Pages: 1\n%%%%EOF\n' "$scale"
} > alone.ps
"$drv" alone.ps GKSV F=alone.met -Q > /dev/null || fail "replay of a single page"
for opts in "P=2" "P=2 N=1"; do
  rm -f carry.met
  # shellcheck disable=SC2086
  "$drv" carry.ps GKSV F=carry.met -Q $opts > /dev/null || fail "replay with $opts"
  cmp -s carry.met alone.met || fail "replay with '$opts' differs from the page alone: $(diff carry.met alone.met | head -5)"
done

# Landscape and portrait files replay through their readers; the portrait
# page stays upright.
"$drv" three.ps PNG F=wide.png -Q > /dev/null || fail "landscape replay"
"$drv" tall.ps PNG F=tall.png -Q > /dev/null || fail "portrait replay"
"$drv" tall.ps HPGL F=tall.hpg -Q > /dev/null || fail "portrait replay to HPGL"
hp2xx -q -m pbm -f tall.pbm tall.hpg > /dev/null 2>&1 || fail "hp2xx reads the HPGL replay"
for f in wide.png tall.png; do pngcheck -q "$f" > /dev/null || fail "pngcheck $f"; done
size=$(identify -format '%w %h' tall.png)
[ "${size% *}" -lt "${size#* }" ] || fail "portrait replay is $size"

# An embedded image replays pixel for pixel; a vector device cannot take it.
"$drv" image.ps PNG F=image_r.png -Q > /dev/null || fail "image replay"
[ "$(differ image.png image_r.png)" = 0 ] || fail "replayed image differs from the image drawn directly"
if "$drv" image.ps HPGL F=image.hpg > img.log; then fail "image to HPGL accepted"; fi
grep -q "File and device formats are not compatible!" img.log || fail "file and device formats message"
[ ! -e image.hpg ] || fail "HPGL file of an image"

# Re-paging the library's own pages.
"$drv" three.ps POST > same.log || fail "PostScript to POST"
grep -q "The fileformat is already PostScript!" same.log || fail "already PostScript message"
[ ! -e three.psc ] || fail "a file written for PostScript to POST"
"$drv" three.ps POST P=2 N=1 F=p2.ps -Q > /dev/null || fail "P=2 N=1"
[ "$(pages p2.ps)" = 1 ] || fail "P=2 N=1 keeps one page"
render three.ps 2 page2.png && render p2.ps 1 p2.png || fail "Ghostscript renders the pages"
[ "$(differ page2.png p2.png)" = 0 ] || fail "P=2 N=1 keeps page 2"
tail -c 8 p2.ps | grep -q showpage || fail "the selection ends with showpage"
"$drv" three.ps POST P=2 F=from2.ps -Q > /dev/null || fail "P=2"
[ "$(pages from2.ps)" = 2 ] || fail "P=2 keeps two pages"
grep -q '^%%Pages: 2$' from2.ps || fail "the trailer counts the pages kept"
[ "$(grep -c '^%%Page: ' from2.ps)" = 2 ] && grep -q '^%%Page: 2 2$' from2.ps || fail "page comments numbered anew"
render three.ps 3 page3.png && render from2.ps 2 from2_2.png
[ "$(differ page3.png from2_2.png)" = 0 ] || fail "P=2 keeps page 3 as the second page"
"$drv" three.ps POST S=0.5 F=half.ps -Q > /dev/null || fail "S=0.5"
[ "$(pages half.ps)" = 3 ] || fail "S=0.5 keeps every page"
old=$(grep -c 'translate 5 cm setlinewidth' three.ps)
new=$(awk '/translate 5 cm setlinewidth/ { n++; if ($9 * 2 - o > 1e-5 || $9 * 2 - o < -1e-5) bad++ } END { print n, bad + 0 }' \
      o="$(grep -m1 'translate 5 cm setlinewidth' three.ps | awk '{print $9}')" half.ps)
[ "$new" = "$old 0" ] || fail "every page's scale halved ($new)"
# S=2 on a picture 1950 units wide and 2800 high keeps the scale: the
# default page of 19.5 by 28 cm limits it.
sed '2s/.*/%%BoundingBox: 0 0 554.8287 796.6772/' three.ps > fits.ps
"$drv" fits.ps POST S=2 F=fits2.ps -Q > /dev/null || fail "S=2"
line=$(grep -m1 'translate 5 cm setlinewidth' fits2.ps)
[ "$(echo "$line" | awk '{print $9, $10}')" = "1.005463 1.005463" ] || fail "S=2 scale: $line"
grep -q '^%%BoundingBox:        0.00       0.00     554.83     796.68$' fits2.ps || fail "S=2 box: $(sed -n 2p fits2.ps)"
# A hardware page of 2100 by 2970 and origin 100, 100 from the device
# table: the box starts at 28.45 points and the pages are moved by 200.
mkdir -p root && cp "$TORVEX/device.dat" root/ && printf 'HWPAGE\nPOST 2100 2970 100 100\ncat %% > laser.ps\ncat %% > laser.ps\n' >> root/device.dat
TORVEX="$PWD/root" "$drv" three.ps HWPAGE > laser.log || fail "printing on a hardware page"
grep -q '^%%BoundingBox:       28.45      28.45 ' laser.ps || fail "hardware page box: $(sed -n 2p laser.ps)"
[ "$(grep -c '^  200 cm   200 cm translate 5 cm setlinewidth' laser.ps)" = 3 ] || fail "hardware origin on every page"
[ "$(pages laser.ps)" = 3 ] || fail "the printed file has three pages"
[ ! -e tvx00000.tmp ] || fail "temporary file kept after printing"

# The pages laid out the other way: the first page comment before the
# procedures, one transformation line for all pages, and pages that end
# with "copypage" and begin with "erasepage". Re-paging keeps the
# procedures and the transformation whatever the page comments around
# them, in this layout and in the library's own.
awk '
  /^%%EndComments/ { print; print "%%Page: 1 1"; next }
  /^%%EndProlog/ { next }
  /^%%Page:/ { if (page > 0) printf "%%%%Page: 1 %8d \nerasepage \n", page + 1; page++; next }
  /^%%Trailer/ { exit }
  /translate 5 cm setlinewidth/ { if (page == 1) print; next }
  { if (page < 3) sub(/showpage/, "copypage"); print }
' three.ps > layout.ps
gs_clean layout.ps && [ "$(pages layout.ps)" = 3 ] || fail "the other layout has three pages: $gs_said"
for f in three.ps layout.ps; do
  for sel in "2:P=2" "1:P=2 N=1" "1:P=3" "2:P=1 N=2" "3:S=0.5" "2:P=2 S=0.5"; do
    want=${sel%%:*} opts=${sel#*:}
    rm -f sel.ps
    # shellcheck disable=SC2086
    "$drv" "$f" POST F=sel.ps -Q $opts > sel.log || fail "re-paging $f with $opts"
    gs_clean sel.ps || fail "Ghostscript on $f re-paged with $opts: $(echo "$gs_said" | head -3)"
    [ "$(pages sel.ps)" = "$want" ] || fail "$f re-paged with '$opts' has $(pages sel.ps) pages, not $want"
  done
done
"$drv" layout.ps POST P=2 N=1 F=layout2.ps -Q > /dev/null
render layout2.ps 1 layout2.png && [ "$(differ page2.png layout2.png)" = 0 ] || fail "P=2 N=1 of the other layout keeps page 2"
"$drv" layout.ps POST P=2 F=layout23.ps -Q > /dev/null
render layout23.ps 2 layout3.png && [ "$(differ page3.png layout3.png)" = 0 ] || fail "P=2 of the other layout keeps page 3"

# A printer of the device table with a PostScript emulation takes the
# library's PostScript as it stands when nothing is to be re-paged, by
# hand and through symfil; the file name reaches the command as one word.
cat >> root/device.dat <<'DAT'
PSK
POST
cat % > k.out
cat % > kd.out
PSC
PSCL
cat % > c.out
cat % > cd.out
DAT
for dev in PSK:k.out PSC:c.out; do
  rm -f "${dev#*:}"
  TORVEX="$PWD/root" "$drv" three.ps "${dev%%:*}" > print.log || fail "printing on ${dev%%:*}: $(cat print.log)"
  cmp -s three.ps "${dev#*:}" || fail "${dev%%:*} prints the file as it stands"
done
odd="q'\$(touch pwned); x.ps"
cp three.ps "$odd"
rm -f k.out
TORVEX="$PWD/root" "$drv" "$odd" PSK > print.log || fail "printing a file with shell characters in its name"
cmp -s three.ps k.out || fail "a name with shell characters prints the file"
[ ! -e pwned ] || fail "a file name ran a command"
rm -f k.out kd.out
TORVEX="$PWD/root" PATH="$(dirname "$drv"):$PATH" "$handover" a.ps PSK KEEP POST > symfil.log 2>&1 || fail "symfil to PSK"
grep -q "<<<< Warning" symfil.log && fail "symfil to PSK: $(grep "<<<< Warning" symfil.log)"
cmp -s a.ps k.out || fail "symfil to PSK prints the file as it stands"
TORVEX="$PWD/root" PATH="$(dirname "$drv"):$PATH" "$handover" d.ps PSK DELETE POST > symfil.log 2>&1 || fail "symfil to PSK, DELETE"
grep -q "<<<< Warning" symfil.log && fail "symfil to PSK, DELETE: $(grep "<<<< Warning" symfil.log)"
[ ! -e d.ps ] || fail "symfil with DELETE kept the printed file"
# The two plots differ only in their creation time.
[ -s kd.out ] && [ "$(sed 4d kd.out | cksum)" = "$(sed 4d a.ps | cksum)" ] || fail "symfil to PSK with DELETE prints the file"

if printf '%%!PS-Adobe-2.0\n%%%%BoundingBox: 0 0 10 10\n%%%%Creator: someone\n' > other.ps &&
   "$drv" other.ps PNG > other.log; then fail "PostScript of another program accepted"; fi
grep -q "The PostScript file is not created by TORVEX!" other.log || fail "not created by TORVEX message"
[ ! -e other.png ] || fail "output of a foreign PostScript file kept"

[ "$fails" -eq 0 ] && echo "all PostScript runs passed"
exit "$fails"
