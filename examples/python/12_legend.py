"""Curves with markers and a legend in the upper right of the axis system."""
import sys
import torvex

x = [0.5 * i for i in range(21)]
torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.legini(" ", 3, 16)
torvex.leglin(" ", "Station A", 1)
torvex.leglin(" ", "Station B", 2)
torvex.leglin(" ", "Station C", 3)
torvex.legtit("Readings")
torvex.chncrv("LINE")
torvex.incmrk(4)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
for k in range(3):
    y = [1.0 + 2.5 * k + 0.5 * ((i * (k + 2)) % 5) for i in range(21)]
    torvex.curve(x, y, 21)
torvex.legend(" ", 7)
torvex.endgrf()
torvex.tvxfin()
