"""A quick plot: a whole curve chart with automatic scaling in one call,
which also ends the plot.
Run: python3 21_quickplot.py [device]"""
import math
import sys
import torvex

N = 60
x = [i * 0.25 for i in range(N)]
y = [math.sin(v) * math.exp(-0.1 * v) for v in x]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.titlin("A damped sine in one call", 2)
torvex.qplot(x, y, N)
