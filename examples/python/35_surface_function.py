"""A surface from a function of the script: surfun samples it on a grid
and draws it with hidden lines in a 3-D box.
Run: python3 35_surface_function.py [device]"""
import math
import sys
import torvex


def wave(x, y):
    return math.sin(x) * math.cos(y)


torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.titlin("sin(x) cos(y) from a function", 2)
torvex.name("X", "x")
torvex.name("Y", "y")
torvex.name("Z", "z")
torvex.view3d(-5.0, -5.0, 4.0, "ABS")
torvex.graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -1.0, 1.0, -1.0, 0.5)
torvex.height(50)
torvex.title()
torvex.surfun(wave, 2, 0.25, 2, 0.25)
torvex.tvxfin()
