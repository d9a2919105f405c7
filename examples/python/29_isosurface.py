"""An isosurface of two overlapping spheres in a 3-D box, lit from the
gradient of the function.
Run: python3 29_isosurface.py [device]"""
import struct
import sys
import torvex

N = 33


def f32(v):
    """v rounded to a 32-bit float, as the C program stores it."""
    return struct.unpack("f", struct.pack("f", v))[0]


a = [f32(-2.0 + 4.0 * i / (N - 1)) for i in range(N)]
w = []
for x in a:
    for y in a:
        for z in a:
            d1 = (x - 0.6) * (x - 0.6) + y * y + z * z
            d2 = (x + 0.6) * (x + 0.6) + y * y + z * z
            w.append(1.0 / (d1 + 0.1) + 1.0 / (d2 + 0.1))

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("An isosurface of two spheres", 300, 150)
torvex.axspos(500, 1700)
torvex.axslen(1400, 1400)
torvex.axis3d(2.0, 2.0, 2.0)
torvex.view3d(-40.0, 25.0, 5.0, "ANGL")
torvex.graf3d(-2.0, 2.0, -2.0, 1.0, -2.0, 2.0, -2.0, 1.0, -2.0, 2.0, -2.0, 1.0)
torvex.setvlt("RAIN")
torvex.light("ON")
torvex.suriso(a, N, a, N, a, N, w, 2.5)
torvex.endgrf()

torvex.tvxfin()
