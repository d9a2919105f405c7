"""A first plot: a title, a framed box and its diagonal.
Run: python3 01_first_plot.py [device], e.g. PDF (default), PNG or SVG."""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(60)
torvex.messag("A first plot", 300, 200)

# The box and its diagonal, in plot units (origin top left).
torvex.line(500, 500, 2400, 500)
torvex.line(2400, 500, 2400, 1800)
torvex.line(2400, 1800, 500, 1800)
torvex.line(500, 1800, 500, 500)
torvex.line(500, 1800, 2400, 500)

torvex.tvxfin()
