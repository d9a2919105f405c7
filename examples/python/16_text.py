"""Text: a formula in the TeX-like syntax, the standard PostScript fonts
where the format has them, text settings, mixed alphabets with
instruction commands, and a text that shields the lines behind it.
Run: python3 16_text.py [device]"""
import sys
import torvex

torvex.metafl(sys.argv[1] if len(sys.argv) > 1 else "PDF")
torvex.scrmod("REVERS")  # black on white on every device
torvex.tvxini()
torvex.errmod("PROT", "OFF")

# The device's own fonts where it has them, else the complex font.
torvex.hwfont()
torvex.height(60)
torvex.messag("Text, formulas and alphabets", 300, 150)

torvex.complx()
torvex.height(50)
torvex.texmod("ON")
torvex.messag(r"$\frac{a^2 + b^2}{\sqrt{x_1}} = \sum_{i=1}^{n} \alpha_i \cdot \sin x$", 300, 450)
torvex.messag(r"$e^{i\pi} + 1 = 0 \quad \overline{AB} \perp \vec{v}$", 1600, 450)
torvex.texmod("OFF")

torvex.height(40)
torvex.chaang(20.0)
torvex.chawth(1.4)
torvex.frmess(2)
torvex.messag("Slanted and wide in a frame", 300, 800)
torvex.chaang(0.0)
torvex.chawth(1.0)
torvex.frmess(0)
torvex.txtjus("RIGH")
torvex.messag("Right-justified at x = 2600", 2600, 950)
torvex.txtjus("LEFT")

torvex.smxalf("GREE", "<", ">", 1)
torvex.smxalf("INST", "{", "}", 2)
torvex.messag("Greek <abgd> and x{E}2{R} and a{P1}underlined{L1} and {N2}red{NX}", 300, 1100)

# Lines pass behind a shielded text.
torvex.shield("MESS", "ON")
torvex.height(70)
torvex.messag("SHIELDED", 1100, 1500)
torvex.shield("MESS", "OFF")
for i in range(12):
    torvex.line(900, 1400 + 20 * i, 2100, 1400 + 20 * i)
torvex.shlcir(600, 1700, 120)
for i in range(9):
    torvex.line(400, 1560 + 35 * i, 800, 1560 + 35 * i)

torvex.tvxfin()
