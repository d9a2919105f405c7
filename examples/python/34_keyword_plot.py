"""A quick plot from the module: keyword variables preset the titles and
the X scaling, plot draws the whole chart and leaves it open.
Run: python3 34_keyword_plot.py [device]"""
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

torvex.setvar("T1", "A damped sine from keyword variables")
torvex.setvar("X", "Time")
torvex.setvar("Y", "Amplitude")
torvex.setvar("XMIN", 0.0)
torvex.setvar("XMAX", 15.0)
torvex.setvar("XOR", 0.0)
torvex.setvar("XSTEP", 3.0)
torvex.plot(x, y)  # the Y axis is scaled from the data
torvex.tvxfin()
