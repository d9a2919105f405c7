"""A shaded world map with map axes: the continents of the built-in outline
file filled in colours, their coastlines and lakes drawn over them, and a
grid of meridians and parallels, on a Mercator map labelled in degrees.
Run: python3 30_world.py [device]"""
import sys
import torvex

CONTINENTS = ["AFRI", "EURO", "NORT", "SOUT", "AUST", "ANTA"]
COLOURS = ["ORANGE", "GREEN", "RED", "MAGENTA", "YELLOW", "CYAN"]

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Continents of the world", 500, 120)
torvex.height(30)
torvex.axslen(1910, 1650)
torvex.axspos(500, 1900)
torvex.labels("MAP", "XY")
torvex.ticks(3, "XY")
torvex.projct("MERC")
torvex.grafmp(-180.0, 180.0, -180.0, 60.0, -80.0, 84.0, -60.0, 30.0)
torvex.shdpat(16)  # solid fill
for continent, colour in zip(CONTINENTS, COLOURS):
    torvex.color(colour)
    torvex.shdmap(continent)
torvex.color("BLUE")
torvex.shdmap("LAKE")
torvex.color("FORE")
torvex.shdpat(0)
torvex.world()  # the coastlines over the fills
torvex.dash()
torvex.gridmp(1, 1)
torvex.endgrf()

torvex.tvxfin()
