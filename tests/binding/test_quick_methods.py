"""The module's own quick plots (plot, scattr, ...): a whole chart in one call
that stays open at its axis level.  Cases that set keyword variables run in
an interpreter of their own, since the variables last for the process."""

import os
import subprocess
import tempfile
import unittest

import torvex

from binding_support import requires, run_fresh

# A quick plot on an open plot of the library's own metafile, with the
# keyword variables of the command line ("NAME=value", value a float when it
# holds a point); prints the level, the axis position and length, and where
# the X values of PROBES land.
PROBES = (0.0, 1.0, 2.0, 5.0, 10.0, 1000.0)
SCALING = r"""
import sys
import torvex
torvex.metafl("GKSV")
torvex.setfil("scale.gks")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
for k, v in [a.split("=") for a in sys.argv[1:]]:
    torvex.setvar(k, float(v) if "." in v else (v if v.isalpha() else int(v)))
torvex.plot([2.0, 3.0, 5.0], [1.0, 4.0, 2.0])
print("R", repr((torvex.getlev(), torvex.getpos()[0], torvex.getlen()[0],
                 [torvex.nxposn(v) for v in %r])))
torvex.tvxfin()
""" % (PROBES,)

# Quick plots into one PNG file: "second" draws only the second curve, "both"
# the first and then the second, "over" the same with ERASE=0, so that the
# second draws over the first.
TWO_PLOTS = r"""
import sys
import torvex
torvex.metafl("PNG")
torvex.setfil(sys.argv[1] + ".png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if sys.argv[1] == "over":
    torvex.setvar("ERASE", 0)
if sys.argv[1] != "second":
    torvex.plot([0.0, 1.0, 2.0, 3.0], [0.0, 3.0, 1.0, 2.0])
torvex.plot([0.0, 1.0, 2.0, 3.0], [3.0, 0.0, 2.0, 1.0])
torvex.tvxfin()
"""

# Texts of the keyword variables in a PDF with a hardware font, and the
# marker that scattr sets or that MARKER overrides.
TEXTS = r"""
import sys
import torvex
torvex.metafl("PDF")
torvex.setfil("texts.pdf")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.psfont("Helvetica")
torvex.setvar("T1", "first title")
torvex.setvar("t1", "Second title")
torvex.setvar("X", "Time axis")
torvex.scattr([1.0, 2.0, 3.0], [2.0, 1.0, 3.0])
print("R", repr((torvex.getlev(), torvex.getsym())))
torvex.setvar("MARKER", 5)
torvex.scattr([1.0, 2.0, 3.0], [2.0, 1.0, 3.0])
print("R", repr(torvex.getsym()[0]))
torvex.tvxfin()
"""

# plot3 into a PNG file, and the same chart from the calls plot3 makes.
PLOT3 = r"""
import sys
import torvex
x, y, z = [1.0, 2.0, 3.0, 4.0], [2.0, 1.0, 4.0, 3.0], [0.5, 2.5, 1.5, 3.5]
torvex.metafl("PNG")
torvex.setfil(sys.argv[1] + ".png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if sys.argv[1] == "method":
    torvex.plot3(x, y, z)
else:
    torvex.erase()
    torvex.reset("setscl")
    torvex.pagera()
    for values, axis in ((x, "X"), (y, "Y"), (z, "Z")):
        torvex.setscl([min(values), max(values)], 2, axis)
    torvex.graf3(*[0.0] * 12)
    torvex.title()
    torvex.curve3(x, y, z, 4)
    torvex.sendbf()
print("R", repr(torvex.getlev()))
torvex.tvxfin()
"""

# surf3 into a PNG file: a 3 x 2 grid of six values, each its own colour;
# prints, for a point inside each rectangle, its place in plot units and
# the colour of its value.
SURF3 = r"""
import torvex
x, y = [1.0, 2.0, 3.0], [10.0, 20.0]
z = [[0.0, 1.0], [2.0, 3.0], [4.0, 5.0]]
torvex.metafl("PNG")
torvex.setfil("surf3.png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.surf3(z, x, y)
ic = [0] * 6
torvex.colray([v for row in z for v in row], ic, 6)
inside = lambda v, values: v + (0.3 if v == values[0] else -0.3) * (values[1] - values[0])
probes = [(torvex.nxposn(inside(x[i], x)), torvex.nyposn(inside(y[j], y)),
           tuple(round(255 * c) for c in torvex.getind(ic[i * 2 + j])))
          for i in range(3) for j in range(2)]
print("R", repr((torvex.getlev(), probes)))
torvex.tvxfin()
"""

# surf3 of a 40 x 30 grid of five values into a PDF file ("method"), and the same
# chart from the calls surf3 makes, one coloured rectangle of the cell's
# size per grid value through curve3, which draws box by box ("calls").
SURF3_PDF = r"""
import math
import sys
import torvex
x = [0.25 * i for i in range(40)]
y = [1.0 + 0.5 * j for j in range(30)]
z = [[float(round(2 * math.sin(0.3 * a) * math.cos(0.2 * b))) for b in y] for a in x]
torvex.metafl("PDF")
torvex.setfil(sys.argv[1] + ".pdf")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if sys.argv[1] == "method":
    torvex.surf3(z, x, y)
else:
    torvex.erase()
    torvex.reset("setscl")
    torvex.pagera()
    torvex.setscl([min(x), max(x)], 2, "X")
    torvex.setscl([min(y), max(y)], 2, "Y")
    torvex.setscl([min(min(r) for r in z), max(max(r) for r in z)], 2, "Z")
    torvex.graf3(*[0.0] * 12)
    torvex.title()
    size = lambda pos, v, i: abs(pos(v[i + 1 if i + 1 < len(v) else i - 1]) - pos(v[i])) + 1
    for i in range(len(x)):
        for j in range(len(y)):
            torvex.setres(size(torvex.nxposn, x, i), size(torvex.nyposn, y, j))
            torvex.curve3([x[i]], [y[j]], [z[i][j]], 1)
    torvex.sendbf()
print("R", repr(torvex.getlev()))
torvex.tvxfin()
"""

# contour into a file ("method", "one": the method without or with levels)
# and the same charts from the calls contour makes ("calls", "calls-one");
# conshade ("shade") and its calls ("calls-shade").  The data run from 0 to
# 9, so the ten default levels are 0, 1, ..., 9.
CONTOUR = r"""
import sys
import torvex
kind, device = sys.argv[1], sys.argv[2]
x, y = [0.0, 1.0, 2.0, 3.0], [0.0, 1.0, 2.0]
z = [[0.0, 1.0, 2.0], [3.0, 4.0, 5.0], [6.0, 7.0, 8.0], [7.0, 8.0, 9.0]]
torvex.metafl(device)
torvex.setfil(kind + "." + device.lower())
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if kind == "method":
    torvex.contour(z, x, y)
elif kind == "one":
    torvex.contour(z, x, y, [2.5])
elif kind == "shade":
    torvex.conshade(z, x, y)
else:
    torvex.erase()
    torvex.reset("setscl")
    torvex.pagera()
    torvex.labels("float", "contour")
    torvex.setscl([0.0, 3.0], 2, "X")
    torvex.setscl([0.0, 2.0], 2, "Y")
    torvex.graf(*[0.0] * 8)
    torvex.title()
    if kind == "calls-shade":
        torvex.conshd(x, 4, y, 3, z, [float(level) for level in range(10)], 10)
    else:
        kept = torvex.gethgt()
        torvex.height(25)
        for level in ([2.5] if kind == "calls-one" else range(10)):
            torvex.contur(x, 4, y, 3, z, float(level))
        torvex.height(kept)
    torvex.sendbf()
print("R", repr(torvex.getlev()))
torvex.tvxfin()
"""


def tool(*args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=60)


@requires("plot", "scattr", "setvar")
class QuickMethods(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_axis_scaling_from_keyword_variables(self):
        left_right = lambda lo, hi: (PROBES.index(lo), PROBES.index(hi))
        cases = [
            # variables, the probes that land on the left and right edges
            ((), None),                                          # the data's own scaling
            (("XMIN=0.0", "XMAX=10.0", "XOR=0.0", "XSTEP=2.0"), left_right(0.0, 10.0)),
            (("XMIN=0.0", "XMAX=10.0"), left_right(0.0, 10.0)),   # scaled within 0 to 10
            (("XMIN=0.0", "XMAX=10.0", "XOR=0.0", "XSTEP=2.0", "XAUTO=1"), None),
            (("XSCL=LOG", "XMIN=0.0", "XMAX=3.0"), left_right(1.0, 1000.0)),
        ]
        auto = None
        for variables, edges in cases:
            with self.subTest(variables=variables):
                (level, left, length, where), = run_fresh(SCALING, *variables, cwd=self.dir.name)[0]
                self.assertEqual(level, 2)
                if edges is None:
                    # The data range 2 to 5, however the other variables read.
                    auto = auto or where
                    self.assertEqual(where, auto)
                    self.assertLess(where[0], left)
                else:
                    self.assertEqual(where[edges[0]], left)
                    self.assertEqual(where[edges[1]], left + length - 1)

    def test_second_plot_clears_the_page_unless_erase_is_0(self):
        d = self.dir.name
        for name in ("second", "both", "over"):
            run_fresh(TWO_PLOTS, name, cwd=d)
            check = tool("pngcheck", name + ".png", cwd=d)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

        def differing(a, b):
            r = tool("compare", "-metric", "AE", a, b, "null:", cwd=d)
            return int(float(r.stderr.split()[0]))

        self.assertEqual(differing("second.png", "both.png"), 0)
        self.assertGreater(differing("second.png", "over.png"), 100)

    @requires("plot3")
    def test_plot3_draws_a_colour_chart(self):
        d = self.dir.name
        self.assertEqual(run_fresh(PLOT3, "method", cwd=d)[0], [3])
        self.assertEqual(run_fresh(PLOT3, "calls", cwd=d)[0], [3])
        check = tool("pngcheck", "method.png", cwd=d)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        r = tool("compare", "-metric", "AE", "method.png", "calls.png", "null:", cwd=d)
        self.assertEqual(r.stderr.split()[0], "0", r.stderr)

    @requires("surf3")
    def test_surf3_colours_each_grid_value(self):
        d = self.dir.name
        (level, probes), = run_fresh(SURF3, cwd=d)[0]
        self.assertEqual(level, 3)
        check = tool("pngcheck", "surf3.png", cwd=d)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        width = int(tool("identify", "-format", "%w", "surf3.png", cwd=d).stdout)
        scale = width / 2970.0   # pixels per plot unit of the page DA4L
        self.assertEqual(len({rgb for _, _, rgb in probes}), 6)
        for px, py, rgb in probes:
            with self.subTest(point=(px, py)):
                colour = tool("convert", "surf3.png", "-format",
                              f"%[fx:round(255*p{{{round(px * scale)},{round(py * scale)}}}.r)],"
                              f"%[fx:round(255*p{{{round(px * scale)},{round(py * scale)}}}.g)],"
                              f"%[fx:round(255*p{{{round(px * scale)},{round(py * scale)}}}.b)]",
                              "info:", cwd=d).stdout
                self.assertEqual(tuple(int(c) for c in colour.split(",")), rgb)

    @requires("surf3")
    def test_surf3_pdf_joins_rectangles_of_one_colour(self):
        # Neighbours of one colour up a column go out as fewer boxes; the
        # page Ghostscript renders is the one the rectangles drawn one by
        # one give, pixel for pixel.
        d = self.dir.name
        boxes = {}
        for kind in ("method", "calls"):
            self.assertEqual(run_fresh(SURF3_PDF, kind, cwd=d)[0], [3])
            r = tool("gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-r300", "-sDEVICE=png16m",
                     f"-sOutputFile={kind}.png", f"{kind}.pdf", cwd=d)
            self.assertEqual(r.returncode, 0, r.stderr)
            r = tool("qpdf", "--qdf", "--object-streams=disable", f"{kind}.pdf", f"{kind}.qdf", cwd=d)
            self.assertEqual(r.returncode, 0, r.stderr)
            with open(os.path.join(d, f"{kind}.qdf"), "rb") as f:
                boxes[kind] = f.read().split().count(b"re")
        r = tool("compare", "-metric", "AE", "method.png", "calls.png", "null:", cwd=d)
        self.assertEqual(r.stderr.split()[0], "0", r.stderr)
        self.assertGreaterEqual(boxes["calls"], 40 * 30)
        self.assertLess(boxes["method"], boxes["calls"])

    @requires("contour")
    def test_contour_levels(self):
        d = self.dir.name
        for kind in ("method", "calls", "one", "calls-one"):
            self.assertEqual(run_fresh(CONTOUR, kind, "PNG", cwd=d)[0], [2])

        def differing(a, b):
            r = tool("compare", "-metric", "AE", a, b, "null:", cwd=d)
            return int(float(r.stderr.split()[0]))

        self.assertEqual(differing("method.png", "calls.png"), 0)
        self.assertEqual(differing("one.png", "calls-one.png"), 0)
        self.assertGreater(differing("method.png", "one.png"), 100)
        run_fresh(CONTOUR, "method", "PDF", cwd=d)
        check = tool("qpdf", "--check", "method.pdf", cwd=d)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        render = tool("pdftoppm", "-r", "20", "-png", "method.pdf", "page", cwd=d)
        self.assertEqual(render.returncode, 0, render.stderr)

    @requires("conshade")
    def test_conshade_default_levels(self):
        d = self.dir.name
        for kind in ("shade", "calls-shade"):
            self.assertEqual(run_fresh(CONTOUR, kind, "PNG", cwd=d)[0], [2])
            check = tool("pngcheck", kind + ".png", cwd=d)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        r = tool("compare", "-metric", "AE", "shade.png", "calls-shade.png", "null:", cwd=d)
        self.assertEqual(r.stderr.split()[0], "0", r.stderr)
        with self.assertRaises(ValueError) as caught:
            torvex.conshade([[1.0, 2.0], [3.0, 4.0]], [1.0, 2.0], [1.0, 2.0], 5)
        self.assertEqual(str(caught.exception), "parameter is not a sequence")

    def test_keyword_texts_and_marker(self):
        d = self.dir.name
        results, _ = run_fresh(TEXTS, cwd=d)
        # curve moves on to the next marker after drawing with marker 3 (or 5).
        self.assertEqual(results, [(2, (4, 10)), 6])
        check = tool("qpdf", "--check", "texts.pdf", cwd=d)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        text = tool("pdftotext", "texts.pdf", "-", cwd=d).stdout
        self.assertIn("Second title", text)
        self.assertIn("Time axis", text)
        self.assertNotIn("first", text)
        render = tool("pdftoppm", "-r", "20", "-png", "texts.pdf", "page", cwd=d)
        self.assertEqual(render.returncode, 0, render.stderr)
        self.assertTrue(any(n.startswith("page") for n in os.listdir(d)))

    def test_nan_values_after_the_first_are_ignored(self):
        script = SCALING.replace("[2.0, 3.0, 5.0]", "[2.0, float('nan'), 5.0]")
        mine, _ = run_fresh(script, cwd=self.dir.name)
        theirs, _ = run_fresh(SCALING, cwd=self.dir.name)
        self.assertEqual(mine, theirs)
        # A NaN first value makes the range NaN; the library warns and goes on.
        script = SCALING.replace("[2.0, 3.0, 5.0]", "[float('nan'), 3.0, 5.0]")
        (level, _, _, _), = run_fresh(script, cwd=self.dir.name)[0]
        self.assertEqual(level, 2)

    def test_refused_data_leaves_the_page_alone(self):
        cases = [
            (([1, 2, 3], [4, 5]), ValueError, "mismatch of array sizes"),
            ((1, [1]), ValueError, "parameter is not a sequence"),
            ((["a"], [1]), ValueError, "no floatingpoint element in sequence"),
            (([1],), TypeError, None),
        ]
        self.assertEqual(torvex.getlev(), 0)
        for method in (torvex.plot, torvex.scattr):
            for args, error, text in cases:
                with self.subTest(method=method.__name__, args=args):
                    with self.assertRaises(error) as caught:
                        method(*args)
                    if text:
                        self.assertEqual(str(caught.exception), text)
            # Empty data draws nothing and opens no plot.
            self.assertIsNone(method([], []))
            self.assertEqual(torvex.getlev(), 0)
        if hasattr(torvex, "surf3"):
            # A single column or row has no neighbour to size its rectangles.
            for args in (([[1.0, 2.0]], [1.0], [1.0, 2.0]), ([[1.0], [2.0]], [1.0, 2.0], [1.0]),
                         ([], [], [])):
                self.assertIsNone(torvex.surf3(*args))
            self.assertEqual(torvex.getlev(), 0)
            with self.assertRaisesRegex(ValueError, r"^surf3\(\): argument 'zmat' has 3 values, 4 needed"):
                torvex.surf3([1.0, 2.0, 3.0], [1.0, 2.0], [1.0, 2.0])   # fewer than 2 x 2 values
        if hasattr(torvex, "plot3"):
            with self.assertRaises(ValueError) as caught:
                torvex.plot3([1, 2], [1, 2], [1])
            self.assertEqual(str(caught.exception), "mismatch of array sizes")
            self.assertIsNone(torvex.plot3([], [], []))
            self.assertEqual(torvex.getlev(), 0)


if __name__ == "__main__":
    unittest.main()
