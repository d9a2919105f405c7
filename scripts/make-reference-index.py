#!/usr/bin/env python3
"""Write docs/reference/README.md, the index of the reference pages.

The index has one line per page and an alphabetical list of every routine,
each linking to its entry; the routines are the "### name" headings of the
pages.  Rerun it whenever an entry is added or moved.

Usage: make-reference-index.py [--docs DIR] [--also DIR ...]
--also names further folders whose pages are read where DIR has no page of
that name (pages being written elsewhere); the links still point to the
page names, as they will stand in DIR.
"""
import argparse
import os
import sys

PAGES = [
    ("01-kernel-and-files.md", "Kernel and files: plot start and end, messages, reset, colours, page, file units"),
    ("02-pipeline-and-attributes.md", "Drawing pipeline and attributes: lines, line styles, fills, shapes, shielded regions"),
    ("03-devices-and-formats.md", "Devices and output formats: file formats, raster and pixels, PostScript and PDF, windows"),
    ("04-text-and-formulas.md", "Text and formulas: fonts, strings and numbers, text settings, hardware fonts, TeX-like formulas"),
    ("05-axes-2d.md", "2-D axis systems: scaling, conversions, labels, axis settings, polar and date axes, base transformation"),
    ("06-charts.md", "Charts: curves, splines, numeric routines for data, bars, pies, legends, quick plots, logos"),
    ("07-plot3d.md", "3-D axis systems: view, projection, 3-D axes, box planes, curves and primitives"),
    ("08-colour-and-surfaces.md", "Colour plots and surfaces: colour axis system and bar, coloured points and matrices, surfaces, lighting"),
    ("09-contours.md", "Contours: contour lines, triangulation, shaded contours, contour points, isosurfaces"),
    ("10-maps.md", "Maps: map axis systems, projections, map axes and grids, outlines and shading"),
    ("11-widgets.md", "Dialog widgets: widget creators, layout, callbacks, dialogs, widget values"),
    ("12-python.md", "The Python module: conversions, results, quick plots and keyword variables"),
]


def headings(path):
    names = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("### "):
            names.append(line[4:].strip())
    return names


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--docs", default=os.path.join(os.path.dirname(here), "docs", "reference"))
    parser.add_argument("--also", action="append", default=[])
    opts = parser.parse_args(argv)
    known = [p for p, _ in PAGES]
    pages = known + sorted(p for p in os.listdir(opts.docs)
                           if p.endswith(".md") and p != "README.md" and p not in known)
    routines, missing = [], []
    for page in pages:
        for folder in [opts.docs] + opts.also:
            path = os.path.join(folder, page)
            if os.path.exists(path):
                routines += [(name, page) for name in headings(path)]
                break
        else:
            missing.append(page)
    out = ["# TORVEX reference", "",
           "One page per subsystem, in the order of the library's layers. Each entry gives the",
           "routine's C prototype, its Python call, the levels at which it may be called (0 before",
           "`tvxini` and after `tvxfin`, 1 between them, 2 inside a 2-D axis system, 3 inside a",
           "3-D one), what its arguments mean, its default and its warnings.", "",
           "## Pages", ""]
    titles = dict(PAGES)
    for page in pages:
        out.append("- [%s](%s): %s" % (page[:-3], page, titles.get(page, page[:-3])))
    out += ["", "## Routines in alphabetical order", ""]
    letter = None
    line = []
    for name, page in sorted(routines, key=lambda r: (r[0].lower(), r[0])):
        if name[0].upper() != letter:
            if line:
                out += [" · ".join(line), ""]
            letter = name[0].upper()
            out += ["**%s**" % letter, ""]
            line = []
        line.append("[`%s`](%s#%s)" % (name, page, name.lower()))
    if line:
        out += [" · ".join(line), ""]
    with open(os.path.join(opts.docs, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("%d routines from %d pages" % (len(routines), len(pages) - len(missing)))
    for page in missing:
        print("page not found: %s" % page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
