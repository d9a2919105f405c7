"""The built-in logo in a corner, turned at a chosen position, as an
outline in chosen colours, and the logo picture of the installation.
Run: python3 22_logo.py [device]"""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.pagera()
torvex.roqupl(4)

torvex.rqlsiz(500)
torvex.rqlang(30.0)
torvex.rqlpos(1000, 600)
torvex.roqupl(1)

torvex.rqlang(0.0)
torvex.rqlclr(0, 4)
torvex.nofill()
torvex.rqlpos(1700, 600)
torvex.roqupl(1)

torvex.rqslogo(1200, 1500, 300, "TEXT")
torvex.tvxfin()
