"""Shapes on one page, inside the frame of an axis system: circles,
ellipses, arcs and pies, plain and rounded rectangles, filled triangles
and ring sectors, the marker symbols, vectors, wind barbs, and error
bars and shapes at data positions.
Run: python3 14_shapes.py [device]"""
import sys
import torvex

ex = [8.0, 9.0, 10.0, 11.0, 12.0]
ey = [2.0, 3.5, 2.5, 4.0, 3.0]
e1 = [0.5, 0.75, 0.5, 1.0, 0.5]
e2 = [0.75, 0.5, 1.0, 0.5, 1.25]
tx, ty = [560.0, 860.0, 610.0], [1000.0, 750.0, 750.0]
ux, uy = [880.0, 1180.0, 1030.0], [1000.0, 1000.0, 730.0]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Shapes, symbols, wind barbs and error bars", 500, 150)
torvex.height(24)
torvex.graf(0.0, 14.0, 0.0, 2.0, 0.0, 14.0, 0.0, 2.0)

# Outlines, then filled circles and pies.
torvex.circle(650, 530, 100)
torvex.ellips(950, 530, 150, 75)
torvex.arcell(1280, 530, 130, 90, 90.0, 0.0, 30.0)
torvex.pie(1580, 530, 100, 30.0, 300.0)
torvex.shdpat(16)
torvex.color("BLUE")
torvex.circle(1850, 530, 100)
torvex.color("RED")
torvex.pie(2150, 530, 100, 0.0, 120.0)
torvex.color("GREEN")
torvex.pie(2150, 530, 100, 120.0, 250.0)
torvex.color("ORANGE")
torvex.pie(2150, 530, 100, 250.0, 360.0)

# Filled triangles, ring sectors and boxes, plain and rounded.
torvex.color("MAGENTA")
torvex.trifll(tx, ty)
torvex.color("CYAN")
torvex.trifll(ux, uy)
torvex.color("RED")
torvex.sector(1380, 880, 50, 120, 0.0, 90.0, torvex.getclr())
torvex.color("GREEN")
torvex.sector(1380, 880, 50, 120, 90.0, 200.0, torvex.getclr())
torvex.color("BLUE")
torvex.sector(1380, 880, 0, 100, 220.0, 330.0, torvex.getclr())
torvex.color("FORE")
torvex.rndrec(1560, 760, 200, 220, 9)
torvex.color("YELLOW")
torvex.recfll(1800, 760, 200, 220, torvex.getclr())
torvex.color("FORE")
torvex.point(1900, 870, 50, 50, torvex.getclr())
torvex.shdpat(0)
torvex.circsp(4)
torvex.rndrec(2040, 760, 180, 220, 3)
torvex.circsp(10)
torvex.rectan(2260, 760, 180, 220)

# The 24 marker symbols, numbered, and vectors.
torvex.hsymbl(40)
for i in range(24):
    torvex.symbol(i, 600 + 70 * (i % 12), 1100 + 110 * (i // 12))
    torvex.number(float(i), -1, 590 + 70 * (i % 12), 1135 + 110 * (i // 12))
torvex.vector(1500, 1150, 2400, 1080, 1201)
torvex.vector(1500, 1230, 2400, 1230, 2212)

# Wind barbs: calm, 5, 25, 65 and 120 knots.
torvex.hsymbl(36)
torvex.windbr(0.4, 620, 1640, 150, 0.0)
torvex.windbr(5.0, 800, 1640, 150, 45.0)
torvex.windbr(25.0, 980, 1640, 150, 90.0)
torvex.windbr(65.0, 1160, 1640, 150, 135.0)
torvex.windbr(120.0, 1340, 1640, 150, 200.0)

# Error bars and shapes at data positions.
torvex.hsymbl(24)
torvex.marker(21)
torvex.errbar(ex, ey, e1, e2, 5)
torvex.color("RED")
torvex.rlcirc(13.0, 2.0, 0.5)
torvex.color("BLUE")
torvex.rlrec(12.5, 5.0, 1.0, 0.75)
torvex.color("FORE")
torvex.rlmess("error bars", 8.0, 5.5)
torvex.endgrf()

torvex.tvxfin()
