"""A 3-D box system in central perspective: the edges of the box, found
with abs3pt, and a field of 3-D bars.
Run: python3 23_plot3d.py [device]"""
import math
import sys
import torvex

N = 16
x = [float(1 + 2 * (i % 4)) for i in range(N)]
y = [float(1 + 2 * (i // 4)) for i in range(N)]
z1 = [0.0] * N
z2 = [1.0 + 4.0 * (1.0 + math.sin(0.8 * (i % 4) + 0.5 * (i // 4))) for i in range(N)]
w = [1.2] * N
ic = [40 + 60 * (i % 4) for i in range(N)]  # four colours across the rainbow table


def edge(a, b):
    x1, y1 = torvex.abs3pt(a[0], a[1], a[2])
    x2, y2 = torvex.abs3pt(b[0], b[1], b[2])
    torvex.xmove(x1, y1)
    torvex.xdraw(x2, y2)


torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Bars in a 3-D box", 300, 150)
torvex.axspos(500, 1600)
torvex.axslen(1400, 1200)
torvex.axis3d(2.0, 2.0, 1.5)
torvex.view3d(-35.0, 30.0, 7.0, "ANGL")
torvex.nograf()
torvex.graf3d(0.0, 8.0, 0.0, 2.0, 0.0, 8.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
c = [(-1, -1, -0.75), (1, -1, -0.75), (1, 1, -0.75), (-1, 1, -0.75),
     (-1, -1, 0.75), (1, -1, 0.75), (1, 1, 0.75), (-1, 1, 0.75)]
for k in range(4):
    edge(c[k], c[(k + 1) % 4])
    edge(c[k + 4], c[(k + 1) % 4 + 4])
    edge(c[k], c[k + 4])
torvex.bars3d(x, y, z1, z2, w, w, ic, N)
torvex.endgrf()

torvex.tvxfin()
