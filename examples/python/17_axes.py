"""A polar plot beside a rectangular axis system with a grid, a secondary
axis, an extra label and two title lines, on one page.
Run: python3 17_axes.py [device]"""
import math
import sys
import torvex

N = 181
t = [i * 3.14159265358979 / 90.0 for i in range(N)]
r = [5.0 + 4.0 * math.cos(3.0 * a) for a in t]
x = [i * 10.0 / (N - 1) for i in range(N)]
y = [50.0 + 40.0 * math.sin(v) * math.exp(-0.15 * v) for v in x]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(30)
torvex.axspos(250, 1500)
torvex.axslen(1000, 1000)
torvex.name("Angle", "Y")
torvex.labdig(-1, "XY")
torvex.polmod("TOP", "CLOC")
torvex.polar(10.0, 0.0, 2.0, 0.0, 30.0)
torvex.grdpol(1, 12)
torvex.curve(r, t, N)
torvex.endgrf()

torvex.axspos(1650, 1500)
torvex.axslen(1100, 900)
torvex.name("Time", "X")
torvex.name("Level", "Y")
torvex.ticks(4, "X")
torvex.setgrf("NAME", "NAME", "TICK", "NONE")
torvex.titlin("A grid, a secondary axis and titles", 1)
torvex.titlin("Damped wave", -3)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 100.0, 0.0, 20.0)
torvex.grid(2, 1)
torvex.yaxis(0.0, 1.0, 0.0, 0.25, 900, "Fraction", 0, 2749, 1500)
torvex.addlab("peak", 1.3, 2, "XTOP")
torvex.title()
torvex.curve(x, y, N)
torvex.endgrf()

torvex.tvxfin()
