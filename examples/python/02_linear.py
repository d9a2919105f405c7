"""A labelled linear axis system with two curves in the colour cycle.
Run: python3 02_linear.py [device]"""
import math
import sys
import torvex

N = 101
x = [i * 0.1 for i in range(N)]
s = [2.5 + 2.0 * math.sin(v) for v in x]
c = [2.5 + 2.0 * math.cos(v) * math.exp(-0.2 * v) for v in x]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Two curves in one axis system", 300, 150)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 5.0, 0.0, 1.0)
torvex.chncrv("COLO")
torvex.curve(x, s, N)
torvex.curve(x, c, N)
torvex.endgrf()

torvex.tvxfin()
