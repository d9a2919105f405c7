"""Grouped bar graph with a 3-D look, value labels and a legend."""
import sys
import torvex

x = [1.0, 2.0, 3.0, 4.0]
torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.legini(" ", 3, 12)
torvex.leglin(" ", "North", 1)
torvex.leglin(" ", "Middle", 2)
torvex.leglin(" ", "South", 3)
torvex.bargrp(3, 0.1)
torvex.bartyp("3DVE")
torvex.labels("SECO", "BARS")
torvex.graf(0.0, 5.0, 0.0, 1.0, 0.0, 10.0, 0.0, 2.0)
for tops in ([3, 8, 5, 6], [2, 6, 4, 7], [4, 3, 6, 2]):
    torvex.bars(x, [0.0] * 4, tops, 4)
torvex.legend(" ", 7)
torvex.endgrf()
torvex.tvxfin()
