"""Spline curves: ten measured points with symbols, the interpolating
cubic spline through them (SPLI), and a closed parametric spline (PSPL)
through the corners of a pentagon.
Run: python3 13_splines.py [device]"""
import math
import sys
import torvex

x = [float(i) for i in range(10)]
y = [5.0 + 3.0 * math.sin(0.7 * v) * math.exp(-0.1 * v) for v in x]
angles = [1.5707963267948966 + i * 1.2566370614359172 for i in range(6)]
px = [13.5 + 1.2 * math.cos(a) for a in angles]
py = [5.0 + 3.0 * math.sin(a) for a in angles]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Cubic and parametric splines through their points", 300, 150)
torvex.graf(0.0, 16.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)

torvex.incmrk(-1)       # symbols only: the data points
torvex.marker(21)
torvex.curve(x, y, 10)
torvex.incmrk(0)        # lines only
torvex.polcrv("SPLI")
torvex.curve(x, y, 10)
torvex.polcrv("PSPL")
torvex.curve(px, py, 6)
torvex.endgrf()

torvex.tvxfin()
