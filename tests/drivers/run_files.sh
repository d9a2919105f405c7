#!/bin/sh
# Runs TVXDRV and TVXHPJ on names that are not plain plot files: devices,
# FIFOs, links and directories, which the drivers never remove; empty and
# unreadable inputs, device tables and colour tables, and print commands
# that fail, each of which ends with its message and status 1.
# Usage: run_files.sh TVXDRV TVXHPJ HANDOVER WORKDIR
set -u
drv=$1 hpj=$2 handover=$3 work=$4
rm -rf "$work" && mkdir -p "$work/root" && cd "$work" || exit 1
cp "$TORVEX/device.dat" root/
cat >> root/device.dat <<'DAT'
PRINTP
PNG
cat % > printed.png
cat % > printed.png
FAILP
PNG
false %
false %
FAILJ
PCL2
false %
false %
DAT
export TORVEX="$work/root"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
# Runs a command and checks that it ends with status 1 and says the text.
says() {
  text=$1 what=$2
  shift 2
  "$@" > run.log 2>&1
  rc=$?
  [ "$rc" = 1 ] || fail "$what ends with status $rc: $(cat run.log)"
  grep -qF -- "$text" run.log || fail "$what does not say '$text': $(cat run.log)"
}

"$handover" plot.met NONE KEEP > /dev/null 2>&1 || fail "GKSVEX plot"

# DEL after the device NONE: a character device and a FIFO stay what they
# are; a link to one is refused and kept; a link to a regular file goes.
mknod zero.dev c 1 5 || fail "mknod"
"$drv" zero.dev NONE DEL > run.log 2>&1 || fail "NONE DEL of a character device: $(cat run.log)"
[ -c zero.dev ] || fail "DEL removed a character device"
mkfifo in.fifo
# The writer ends when the driver closes the FIFO.
cat plot.met > in.fifo 2> /dev/null &
"$drv" in.fifo NONE DEL > run.log 2>&1 || fail "NONE DEL of a FIFO: $(cat run.log)"
wait
[ -p in.fifo ] || fail "DEL removed a FIFO"
ln -s zero.dev link.met
says "link.met is not a regular file and is not removed!" "NONE DEL of a link to a device" \
  "$drv" link.met NONE DEL
[ -L link.met ] && [ -c zero.dev ] || fail "DEL removed a link to a device"
cp plot.met kept.met && ln -s kept.met tolink.met
"$drv" tolink.met NONE DEL > run.log 2>&1 || fail "NONE DEL of a link to a file: $(cat run.log)"
[ ! -L tolink.met ] && [ -f kept.met ] || fail "DEL of a link removes the link alone"
# A printer file written into a device is printed, and the device stays.
mknod sink.dev c 1 3 || fail "mknod"
"$drv" plot.met PRINTP F=sink.dev > run.log 2>&1 || fail "printing through F=sink.dev: $(cat run.log)"
[ -c sink.dev ] || fail "the printed file removed a character device"
# TVXHPJ writes its printer file into a device or a FIFO as it is: what the
# FIFO's reader gets is the file a regular name gets. A directory as the
# printer file is refused and stays.
"$hpj" plot.met PCL2 F=sink.dev > run.log 2>&1 || fail "TVXHPJ into F=sink.dev: $(cat run.log)"
[ -c sink.dev ] || fail "TVXHPJ removed a character device"
"$hpj" plot.met PCL2 F=plain.pcl > run.log 2>&1 || fail "TVXHPJ into F=plain.pcl: $(cat run.log)"
mkfifo out.fifo
# The reader gives up if no writer comes, so that a failure cannot hang.
timeout 60 cat out.fifo > got.pcl &
"$hpj" plot.met PCL2 F=out.fifo > run.log 2>&1 || fail "TVXHPJ into a FIFO: $(cat run.log)"
wait
[ -p out.fifo ] || fail "TVXHPJ replaced a FIFO"
cmp -s got.pcl plain.pcl || fail "what TVXHPJ wrote into a FIFO is not its printer file"
mkdir out.dir
"$hpj" plot.met PCL2 F=out.dir > run.log 2>&1 && fail "TVXHPJ took a directory as printer file"
[ -d out.dir ] || fail "TVXHPJ removed a directory given as printer file"

# Inputs that hold nothing.
: > empty.met
says "empty.met is empty!" "an empty input" "$drv" empty.met PNG
mkdir dir.met
says "dir.met is a directory!" "a directory as input" "$drv" dir.met PNG DEL
[ -d dir.met ] || fail "a directory input was removed"
says "dir.met is a directory!" "a directory as TVXHPJ's input" "$hpj" dir.met PCL2

# No readable device table: the lookup and the help name the file.
for prog in "$drv" "$hpj"; do
  name=$(basename "$prog")
  says "The file $work/none/device.dat cannot be read!" "$name with no device table" \
    env TORVEX="$work/none" "$prog" plot.met LASER
  grep -q "The device LASER is not defined!" run.log || fail "$name names the device: $(cat run.log)"
  says "The file $work/none/device.dat cannot be read!" "$name help with no device table" \
    env TORVEX="$work/none" "$prog"
  grep -q "environment TORVEX is not defined" run.log && fail "$name help blames TORVEX, which is set"
  mkdir -p dirroot/device.dat
  says "The file $work/dirroot/device.dat cannot be read!" "$name with a directory as device table" \
    env TORVEX="$work/dirroot" "$prog" plot.met LASER
done

# A failed print command keeps the printer file and names it.
rm -f tvx00000.tmp
says "The file tvx00000.tmp is kept!" "a failing print command" "$drv" plot.met FAILP
[ -f tvx00000.tmp ] || fail "the file of a failed print is not kept"
rm -f tvx00000.tmp
says "The file tvx00000.tmp is kept!" "a failing print command of TVXHPJ" "$hpj" plot.met FAILJ
[ -f tvx00000.tmp ] || fail "the file of TVXHPJ's failed print is not kept"

# Colour-table files that hold no colours.
mkdir vlt.dir
: > empty.vlt
printf ' \n\n' > blank.vlt
says "vlt.dir is a directory!" "V= naming a directory" "$drv" plot.met PNG V=vlt.dir F=v.png
says "empty.vlt holds no colours!" "V= naming an empty file" "$drv" plot.met PNG V=empty.vlt F=v.png
says "blank.vlt holds no colours!" "V= naming a blank file" "$drv" plot.met PNG V=blank.vlt F=v.png
says "vlt.dir is a directory!" "TVXHPJ's V= naming a directory" "$hpj" plot.met PCL2 V=vlt.dir
[ ! -e v.png ] || fail "output written after a refused colour table"

[ "$fails" -eq 0 ] && echo "all file runs passed"
exit "$fails"
