"""Text in every stroke font of the library.
Run: python3 06_fonts.py [device]"""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(50)
fonts = ["tvxalf", "simplx", "complx", "duplx", "triplx", "gothic", "serif", "helve", "helves"]
for i, font in enumerate(fonts):
    getattr(torvex, font)()
    torvex.messag(font + ": The quick brown fox 0123456789", 300, 200 + i * 200)

torvex.tvxfin()
