"""A lit surface in a 3-D box, shaded face by face with its mesh.
Run: python3 27_surface.py [device]"""
import math
import sys
import torvex

N = 30
x = [-3.0 + 6.0 * i / (N - 1) for i in range(N)]
y = list(x)
z = [0.0] * (N * N)
for i in range(N):
    for j in range(N):
        u = -3.0 + 6.0 * i / (N - 1)
        v = -3.0 + 6.0 * j / (N - 1)
        z[i * N + j] = 2.0 * math.exp(-0.3 * (u * u + v * v)) * math.cos(u) + 0.2 * v

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("A lit surface", 300, 150)
torvex.axspos(500, 1700)
torvex.axslen(1600, 1400)
torvex.axis3d(2.0, 2.0, 1.2)
torvex.view3d(-40.0, 35.0, 6.0, "ANGL")
torvex.nograf()
torvex.graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -1.5, 2.5, -1.5, 0.5)
torvex.light("ON")
torvex.surmsh("ON")
torvex.shdmod("FLAT", "SURF")
torvex.surshd(x, N, y, N, z)
torvex.endgrf()

torvex.tvxfin()
