"""3-D pie chart with labels outside the pie, one segment exploded."""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.legini(" ", 4, 10)
for i, name in enumerate(["Coal", "Gas", "Wind", "Water"], 1):
    torvex.leglin(" ", name, i)
torvex.pietyp("3D")
torvex.labpos("EXTE", "PIE")
torvex.labels("BOTH", "PIE")
torvex.pielab("GW", "RIGH")
torvex.piegrf(" ", 1, [3.0, 5.0, -2.0, 4.0], 4)
torvex.endgrf()
torvex.tvxfin()
