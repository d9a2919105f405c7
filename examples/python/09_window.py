"""A plot in a window that waits for mouse button 2 or 3 (middle or right)
before it closes; keys do not end it. Given a file device instead (PDF,
PNG, SVG), it draws the same picture into the file.
Run: python3 09_window.py [device], default XWIN."""
import math
import sys
import torvex

N = 201
x = [i * 0.05 for i in range(N)]
y = [2.5 + 2.0 * math.sin(v) * math.exp(-0.15 * v) for v in x]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "XWIN")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Press mouse button 2 or 3 in the window to end", 300, 150)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 5.0, 0.0, 1.0)
torvex.curve(x, y, N)
torvex.endgrf()

torvex.tvxfin()  # on a window: waits for mouse button 2 or 3
