#!/usr/bin/env python3
"""Writes lib/text/ps_widths.cpp: the advance widths of the 35 standard
PostScript fonts for the internal codes 32..133, in 1/140 of the font size,
read from the AFM metrics of the URW base 35 fonts (metric-compatible with
the standard fonts).

    tools/fonts/gen_ps_widths.py [AFM directory] > lib/text/ps_widths.cpp
"""
import os
import sys

# Width sets 1..25 and the URW font that measures each.
SETS = [
    "NimbusRoman-Regular", "NimbusRoman-Bold", "NimbusRoman-Italic", "NimbusRoman-BoldItalic",
    "NimbusSans-Regular", "NimbusSans-Bold", "NimbusSansNarrow-Regular", "NimbusSansNarrow-Bold",
    "C059-Roman", "C059-Italic", "C059-Bold", "C059-BdIta", "Z003-MediumItalic", "D050000L",
    "URWGothic-Book", "URWGothic-Demi", "P052-Roman", "P052-Italic", "P052-Bold", "P052-BoldItalic",
    "StandardSymbolsPS", "URWBookman-Light", "URWBookman-LightItalic", "URWBookman-Demi",
    "URWBookman-DemiItalic",
]
# Internal codes 127..133.
NATIONAL = ["Adieresis", "Odieresis", "Udieresis", "adieresis", "odieresis", "udieresis", "germandbls"]


def metrics(path):
    by_code, by_name = {}, {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = {}
            for part in line.split(";"):
                words = part.split()
                if len(words) >= 2:
                    fields[words[0]] = words[1]
            code, width, name = int(fields["C"]), int(float(fields["WX"])), fields.get("N", "")
            if code >= 0:
                by_code[code] = width
            by_name[name] = width
    return by_code, by_name


def widths(path):
    by_code, by_name = metrics(path)
    text_font = "A" in by_name and "a" in by_name
    out = []
    for code in range(32, 134):
        if code <= 126:
            w = by_code.get(code)
            if text_font and code == 39:
                w = by_name.get("quotesingle", w)
            if text_font and code == 96:
                w = by_name.get("grave", w)
        else:
            w = by_name.get(NATIONAL[code - 127]) if text_font else None
        if w is None:
            w = by_code.get(32, 250)
        out.append(int(w * 140 / 1000 + 0.5))
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/type1/urw-base35"
    print("// Advance widths of the standard PostScript fonts for the internal codes")
    print("// 32..133, in 1/140 of the font size; written by tools/fonts/gen_ps_widths.py from")
    print("// the AFM metrics of the URW base 35 fonts (see NOTICE).")
    print('#include "text/text.h"')
    print()
    print("const int16_t tvx_ps_widths[25][102] = {")
    for name in SETS:
        w = widths(os.path.join(root, name + ".afm"))
        print(f"    // {name}")
        print("    {")
        for i in range(0, 102, 17):
            print("        " + ", ".join(f"{v:3d}" for v in w[i:i + 17]) + ",")
        print("    },")
    print("};")


if __name__ == "__main__":
    main()
