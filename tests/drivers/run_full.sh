#!/bin/sh
# Runs TVXDRV where its output cannot be written whole: on a file system
# that is full, or that fills while the file is written, and on one that
# is read-only. A conversion then reports the library's file error, leaves
# no file, and ends with status 1; a printer file is neither printed nor
# kept. The file systems are small tmpfs mounts in the work folder.
# Usage: run_full.sh TVXDRV HANDOVER PLOTS WORKDIR
# Exits 77 (skipped) when no file system can be mounted here.
set -u
drv=$1 handover=$2 plots=$3 work=$4
for m in "$work/full" "$work/ro"; do umount "$m" 2> /dev/null; done
rm -rf "$work" && mkdir -p "$work/root" "$work/full" "$work/ro" && cd "$work" || exit 1
if ! mount -t tmpfs -o size=64k tvxfull full 2> mount.log; then
  echo "SKIP: a tmpfs cannot be mounted here: $(cat mount.log)"
  exit 77
fi
trap 'cd / && umount "$work/full" 2> /dev/null; umount "$work/ro" 2> /dev/null' EXIT
mount -t tmpfs -o size=16k,ro tvxro ro 2> mount.log || { echo "FAIL: read-only tmpfs: $(cat mount.log)"; exit 1; }
cp "$TORVEX/device.dat" root/ && printf 'PRTFUL\nPNG\ncat %% > printed.png\ncat %% > printed.png\n' >> root/device.dat
export TORVEX="$work/root"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

"$handover" plot.met NONE KEEP > /dev/null 2>&1 || fail "GKSVEX plot"
"$plots" WMF pages.wmf pages 40 > /dev/null || fail "WMF plot of 40 pages"
"$plots" POST three.ps pages 3 > /dev/null || fail "PostScript plot"

# Fills the full file system up to its last block, or up to about $1 kB
# of free space.
fill() {
  rm -rf full/*
  size=131072
  [ "${1:-0}" -gt 0 ] && size=$(((64 - $1) * 1024))
  yes filler | head -c "$size" > full/filler 2> /dev/null
}
# Runs a conversion in the given folder and checks that it failed cleanly:
# status 1, the library's file error, no "created" message, no file.
lost() {
  dir=$1 out=$2 what=$3
  shift 3
  (cd "$dir" && "$drv" "$@" > ../run.log 2>&1)
  rc=$?
  [ "$rc" = 1 ] || fail "$what ends with status $rc: $(cat run.log)"
  grep -q "Warning  36: File error in TVX" run.log || fail "$what reports no file error: $(cat run.log)"
  [ "$(grep -c "Warning  36" run.log)" -le 1 ] || fail "$what reports the file error twice: $(cat run.log)"
  grep -q "is created" run.log && fail "$what calls the file created: $(cat run.log)"
  [ ! -e "$dir/$out" ] || fail "$what leaves $(wc -c < "$dir/$out") bytes of $out"
}

for conv in GKSV:plot.met CGM:plot.cgm POST:plot.psc PSCL:plot.psc TIFF:plot.tif HPGL:plot.hpg \
            WMF:plot.wmf IMAG:plot.img PNG:plot.png; do
  fill
  lost full "${conv#*:}" "${conv%%:*} on a full disk" ../plot.met "${conv%%:*}"
  lost ro "${conv#*:}" "${conv%%:*} in a read-only folder" ../plot.met "${conv%%:*}"
done
# Files that fill the disk while they are written.
fill 16
lost full pages.wmf "a large WMF replay" ../pages.wmf WMF F=pages.wmf
fill 16
lost full big.img "a large image" ../plot.met IMAG WS=1500,1500 F=big.img
# A printer file not written whole is neither printed nor kept.
fill
rm -f printed.png
lost full tvx00000.tmp "printing from a full disk" ../plot.met PRTFUL
[ ! -e full/printed.png ] || fail "a cut printer file was printed"
# The drivers' own copy of PostScript reports its write error.
fill 4
(cd full && "$drv" ../three.ps POST S=0.5 F=half.ps > ../run.log 2>&1)
rc=$?
[ "$rc" = 1 ] || fail "re-paging onto a full disk ends with status $rc"
grep -q "Write error in half.ps" run.log || fail "re-paging onto a full disk: $(cat run.log)"
[ ! -e full/half.ps ] || fail "re-paging onto a full disk leaves a file"

# Where there is room, the same runs write their files.
rm -rf full/*
(cd full && "$drv" ../plot.met GKSV > ../run.log 2>&1) || fail "GKSV with room: $(cat run.log)"
grep -q "The 'GKSV' file 'plot.met' is created!" run.log || fail "created message with room"

[ "$fails" -eq 0 ] && echo "all full-disk runs passed"
exit "$fails"
