"""Logarithmic axes: a power law on a log-log axis system, labelled as
powers of ten, with a symbol at every tenth point.
Run: python3 03_log_axes.py [device]"""
import sys
import torvex

N = 101
x = [10.0 ** (i * 0.03) for i in range(N)]  # 1 .. 1000
y = [0.5 * v ** 1.5 for v in x]             # 0.5 .. about 16000

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("y = 0.5 x^1.5 on logarithmic axes", 300, 150)
# The scaling of log axes is given in exponents: 10^0 .. 10^3 and
# 10^-1 .. 10^5, one decade a label.
torvex.scale("LOG", "XY")
torvex.labels("LOG", "XY")
torvex.intax()
torvex.graf(0.0, 3.0, 0.0, 1.0, -1.0, 5.0, -1.0, 1.0)
torvex.incmrk(10)
torvex.curve(x, y, N)
torvex.endgrf()

torvex.tvxfin()
