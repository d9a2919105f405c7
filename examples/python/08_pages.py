"""Several pages: one plot of three pages, each with its own axis system
and curve; a raster image holds all pages drawn over each other.
Run: python3 08_pages.py [device]"""
import math
import sys
import torvex

N = 101
torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
for p in range(1, 4):
    if p > 1:
        torvex.newpag()
    x = [i * 0.1 for i in range(N)]
    y = [2.5 + 2.0 * math.sin(p * v) for v in x]
    torvex.messag("Page", 300 + (p - 1) * 400, 150)
    torvex.number(float(p), -1, 470 + (p - 1) * 400, 150)
    torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 5.0, 0.0, 1.0)
    torvex.curve(x, y, N)
    torvex.endgrf()

torvex.tvxfin()
