#!/bin/sh
# Makes the logo pictures that rqslogo includes: for each size a NOTE
# picture (the mark and the name bar) and a TEXT picture (the same with a
# line of text bars below), at the pixel sizes of their boxes, as GIF files
# in data/rqs. Needs ImageMagick's convert. Run from the source root:
#   sh tools/logos/make_logo_pictures.sh
set -eu
out=data/rqs
mkdir -p "$out"
make_one() {
    # $1 file, $2 width, $3 height, $4 height of the mark row; below the
    # mark row a line of text bars
    w=$2 h=$3 m=$4
    s=$((m - 4))
    convert -size "${w}x${h}" xc:white \
        -fill '#1f8f3a' -draw "rectangle 2,2 $((2 + s)),$((2 + s))" \
        -fill '#f2d21b' -draw "rectangle $((2 + s / 4)),$((2 + s / 4)) $((2 + 3 * s / 4)),$((2 + 3 * s / 4))" \
        -fill '#1f8f3a' -draw "rectangle $((6 + s)),$((2 + s / 3)) $((w - 3)),$((2 + 2 * s / 3))" \
        -fill '#404040' -draw "rectangle 2,$((m + (h - m) / 4)) $((w - 3)),$((m + 3 * (h - m) / 4))" \
        +dither -colors 8 "$1"
}
for spec in 100:100:40:100:58 125:124:52:124:71 150:149:65:148:82 175:176:76:176:96 \
            200:200:100:200:120 300:300:130:300:170; do
    IFS=: read n w h tw th <<END
$spec
END
    make_one "$out/logo$n.gif" "$w" "$h" "$h"
    make_one "$out/logo${n}t.gif" "$tw" "$th" "$h"
done
