"""One plot for the file formats of plotters and metafiles: axes, two
curves in colour and a filled polygon.
Run: python3 15_formats.py [device], for example CGM, WMF or HPGL."""
import math
import sys
import torvex

N = 61
x = [i * 0.1 for i in range(N)]
y = [3.0 + 2.0 * math.sin(v) * math.exp(-0.15 * v) for v in x]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Plotters and metafiles", 300, 150)
torvex.graf(0.0, 6.0, 0.0, 1.0, 0.0, 6.0, 0.0, 1.0)
torvex.color("RED")
torvex.curve(x, y, N)
torvex.color("BLUE")
y = [6.0 - v for v in y]
torvex.curve(x, y, N)
torvex.endgrf()

torvex.color("GREEN")
torvex.shdpat(16)
torvex.areaf([1800, 2500, 2500, 1800], [1700, 1500, 1850, 1850], 4)
torvex.color("FORE")

torvex.tvxfin()
