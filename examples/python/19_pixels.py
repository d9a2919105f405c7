"""Pixel mode: a colour-index gradient written row by row; on PDF and
PostScript the pixels become an image placed in a box of the page.
Run: python3 19_pixels.py [device]"""
import sys
import torvex

W = 256
H = 64

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

torvex.height(40)
torvex.messag("Pixel mode: a gradient of the rainbow table", 300, 150)
torvex.setvlt("RAIN")
torvex.imgsiz(W + 40, H + 100)
torvex.imgbox(300, 300, 2000, 1000)
torvex.imgini()
for y in range(H):
    row = bytes((x + y) % 256 for x in range(W))
    torvex.wpxrow(row, 20, 80 + y, W)
for x in range(W):
    torvex.wpixel(20 + x, 80 + H + 2, 255)
torvex.imgfin()

torvex.tvxfin()
