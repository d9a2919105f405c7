"""A colour matrix in a colour axis system with its colour bar.
Run: python3 26_colour.py [device]"""
import math
import sys
import torvex

NX, NY = 60, 50
z = [0.0] * (NX * NY)
for i in range(NX):
    for j in range(NY):
        x = 6.0 * i / (NX - 1)
        y = 5.0 * j / (NY - 1)
        z[i * NY + j] = 2.0 * math.sin(x) * math.cos(0.8 * y) + 0.3 * x

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.titlin("A colour matrix", 2)
torvex.name("X axis", "X")
torvex.name("Y axis", "Y")
torvex.name("Z values", "Z")
torvex.axspos(450, 1800)
torvex.axslen(1800, 1400)
torvex.autres(NX, NY)
torvex.graf3(0.0, 6.0, 0.0, 1.0, 0.0, 5.0, 0.0, 1.0, -2.0, 4.0, -2.0, 1.0)
torvex.crvmat(z, NX, NY, 1, 1)
torvex.height(50)
torvex.title()
torvex.endgrf()

torvex.tvxfin()
