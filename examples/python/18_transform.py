"""One small axis system drawn three times under a base transformation:
as it is, scaled and shifted, and turned about its centre and shifted.
Run: python3 18_transform.py [device]"""
import math
import sys
import torvex

N = 61
x = [i * 0.1 for i in range(N)]
y = [math.sin(v) for v in x]


def small_plot():
    torvex.axspos(300, 900)
    torvex.axslen(700, 500)
    torvex.graf(0.0, 6.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5)
    torvex.curve(x, y, N)
    torvex.endgrf()


torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(25)
torvex.noclip()  # the axis area is not transformed, the curves are
small_plot()
torvex.trfscl(1.2, 1.2)
torvex.trfshf(1400, -250)
small_plot()
torvex.trfres()
torvex.trfrot(30.0, 650, 650)
torvex.trfshf(150, 850)
small_plot()
torvex.trfres()

torvex.tvxfin()
