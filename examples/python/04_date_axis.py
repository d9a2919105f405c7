"""A date axis: a daily series over the first quarter of 2026, the X axis
labelled with dates counted from the base date 1 January 2026.
Run: python3 04_date_axis.py [device]"""
import math
import sys
import torvex

N = 90
x = [float(i) for i in range(N)]
y = [10.0 + 5.0 * math.sin(i * 0.15) + 0.05 * i for i in range(N)]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("A daily series, January to March 2026", 300, 150)
torvex.basdat(1, 1, 2026)
torvex.labels("DATE", "X")
torvex.graf(0.0, 90.0, 0.0, 30.0, 0.0, 20.0, 0.0, 5.0)
torvex.curve(x, y, N)
torvex.endgrf()

torvex.tvxfin()
