"""A small dialog, then the curve it describes.
Run: python3 20_dialog.py [device], PDF by default.

The dialog runs in terminal mode: each widget asks on standard input, and at
the end of the input (or on an empty line) the widget keeps its default, so
`python3 20_dialog.py </dev/null` draws the default picture without waiting,
and `printf '2\\n3\\ny\\nMy curve\\n' | python3 20_dialog.py` another one.
"""
import math
import sys

import torvex

N = 201

torvex.swgmod("ASCI")
ip = torvex.wgini("VERT")
torvex.wglab(ip, "Curve settings")
kind = torvex.wglis(ip, "Sine|Cosine|Damped sine", 1)
periods = torvex.wgscl(ip, "Periods", 1.0, 5.0, 2.0, 0)
points = torvex.wgbut(ip, "Mark every tenth point", 0)
title = torvex.wgtxt(ip, "Dialog example")
torvex.wgok(ip)
torvex.wgfin()

text = torvex.gwgtxt(title)
p = torvex.gwgscl(periods)
k = torvex.gwglis(kind)
x, y = [], []
for i in range(N):
    xi = i * 0.05
    t = 2.0 * 3.141592653589793 * p * xi / 10.0
    yi = math.cos(t) if k == 2 else math.sin(t)
    if k == 3:
        yi *= math.exp(-0.2 * xi)
    x.append(xi)
    y.append(yi)

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.graf(0.0, 10.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5)
if torvex.gwgbut(points):
    torvex.incmrk(10)
torvex.curve(x, y, N)
torvex.endgrf()
torvex.height(50)
torvex.messag(text, 400, 150)
torvex.tvxfin()
