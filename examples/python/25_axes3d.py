"""A labelled 3-D box: axes with ticks, labels and names in perspective,
grid lines on the floor and the back faces, and a helix drawn with
curv3d, with symbols at every fourth point.
Run: python3 25_axes3d.py [device]"""
import math
import sys
import torvex

N = 81
x = [5.0 + 4.0 * math.cos(0.1 * i) for i in range(N)]
y = [5.0 + 4.0 * math.sin(0.1 * i) for i in range(N)]
z = [0.1 * i * 1.25 for i in range(N)]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("A labelled 3-D box", 300, 150)
torvex.axspos(600, 1700)
torvex.axslen(1500, 1400)
torvex.axis3d(2.0, 2.0, 1.6)
torvex.name("X axis", "X")
torvex.name("Y axis", "Y")
torvex.name("Z axis", "Z")
torvex.height(36)
torvex.hname(40)
torvex.graf3d(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
torvex.grid3d(1, 1, "ALL")
torvex.box3d()
torvex.color("RED")
torvex.thkcrv(3)
torvex.curv3d(x, y, z, N)
torvex.color("BLUE")
torvex.thkcrv(1)
torvex.incmrk(-4)
torvex.marker(21)
torvex.hsymbl(20)
torvex.curv3d(x, y, z, N)
torvex.color("FORE")
torvex.endgrf()

torvex.tvxfin()
