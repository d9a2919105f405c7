"""Colours: the 254 inner colours of the rainbow table as a band of filled
rectangles, and squares in the named colours below it.
Run: python3 07_colours.py [device]"""
import sys
import torvex

names = ["RED", "GREEN", "YELLOW", "BLUE", "ORANGE", "CYAN", "MAGENTA"]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.setvlt("RAIN")
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("The colour table RAIN, colours 1 to 254", 300, 150)
torvex.shdpat(16)
for i in range(1, 255):
    x0 = 300 + (i - 1) * 9
    torvex.setclr(i)
    torvex.areaf([x0, x0 + 9, x0 + 9, x0], [300, 300, 900, 900], 4)

torvex.color("FORE")
torvex.messag("Named colours", 300, 1150)
for i, name in enumerate(names):
    x0 = 300 + i * 300
    torvex.color(name)
    torvex.areaf([x0, x0 + 250, x0 + 250, x0], [1300, 1300, 1550, 1550], 4)

torvex.tvxfin()
