"""Shaded contours of a function on a grid, with labelled contour lines
drawn over the bands.
Run: python3 28_contour.py [device]"""
import math
import struct
import sys
import torvex

NX, NY, NLEV = 61, 51, 9


def f32(v):
    """v rounded to a 32-bit float, as the C program stores it."""
    return struct.unpack("f", struct.pack("f", v))[0]


x = [f32(i * 6.0 / (NX - 1)) for i in range(NX)]
y = [f32(j * 5.0 / (NY - 1)) for j in range(NY)]
z = [math.sin(a) * math.cos(b) + 0.3 * math.exp(-((a - 4.0) ** 2 + (b - 3.0) ** 2)) for a in x for b in y]
zlev = [-1.0 + 0.25 * k for k in range(NLEV)]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Shaded and labelled contours", 300, 150)
torvex.axspos(400, 1800)
torvex.axslen(2000, 1500)
torvex.graf(0.0, 6.0, 0.0, 1.0, 0.0, 5.0, 0.0, 1.0)
torvex.setvlt("RAIN")
torvex.conshd(x, NX, y, NY, z, zlev, NLEV)
torvex.color("FORE")
torvex.labels("FLOAT", "CONTOUR")
torvex.labdig(2, "CONTOUR")
torvex.height(25)
for k in range(NLEV):
    torvex.contur(x, NX, y, NY, z, zlev[k])
torvex.endgrf()

torvex.tvxfin()
