"""Line styles, line widths and area fills: the eight line styles, four
widths, and eight filled squares in shading patterns.
Run: python3 05_lines_fills.py [device]"""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(36)
torvex.messag("Line styles, widths and fills", 300, 120)

for i in range(8):
    y = 300 + i * 100
    torvex.lintyp(i)
    torvex.line(300, y, 1300, y)
    torvex.number(float(i), -1, 1350, y - 18)
torvex.solid()
for i in range(4):
    y = 300 + i * 150
    torvex.linwid(1 + i * 8)
    torvex.line(1700, y, 2700, y)
torvex.linwid(1)

# Filled squares in the patterns 0 .. 7 (0 is empty), 16 solid.
for i, pattern in enumerate([16, 1, 2, 3, 4, 5, 6, 7]):
    x0, y0 = 300 + i * 300, 1300
    torvex.shdpat(pattern)
    torvex.areaf([x0, x0 + 250, x0 + 250, x0], [y0, y0, y0 + 250, y0 + 250], 4)

torvex.tvxfin()
