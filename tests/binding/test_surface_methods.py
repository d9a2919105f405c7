"""Surfaces from the module: surfun and surfcp with a script's callable in
the one surface slot, and the quick plots surface and surshade.  Pictures
are compared as PNG images with ImageMagick."""

import subprocess
import sys
import tempfile
import unittest

from binding_support import requires, run_fresh

# A surface into KIND.png in a 3-D box: from a callable with surfun, or for
# "grid" the same values sampled on the same grid and drawn with surfce.
SURFUN = r"""
import sys
import torvex
kind = sys.argv[1]
torvex.metafl("PNG")
torvex.setfil(kind + ".png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.graf3d(-2.0, 2.0, -2.0, 1.0, -2.0, 2.0, -2.0, 1.0, -4.0, 4.0, -4.0, 2.0)
calls = []
unraisable = set()
sys.unraisablehook = lambda u: unraisable.add(type(u.exc_value).__name__)

def product(x, y):
    calls.append((type(x), type(y)))
    return x * y

def raises(x, y):
    raise ZeroDivisionError("no surface here")

functions = {"product": product, "int": lambda x, y: 1, "zero": lambda x, y: 0.0,
             "raises": raises}
if kind == "grid":
    xs = [-2.0 + 0.5 * i for i in range(9)]
    torvex.surfce(xs, 9, xs, 9, [[x * y for y in xs] for x in xs])
else:
    torvex.surfun(functions[kind], 1, 0.5, 1, 0.5)
print("R", repr((torvex.getlev(), len(calls) > 0 and set(calls) == {(float, float)},
                 sorted(unraisable))))
torvex.tvxfin()
"""

# The slot holds a reference to the last callable only.
SLOT = r"""
import sys
import torvex
torvex.metafl("GKSV")
torvex.setfil("slot.gks")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.graf3d(-2.0, 2.0, -2.0, 1.0, -2.0, 2.0, -2.0, 1.0, -4.0, 4.0, -4.0, 2.0)
first = lambda x, y: 0.0
second = lambda x, y: 0.0
base = (sys.getrefcount(first), sys.getrefcount(second))
torvex.surfun(first, 1, 1.0, 1, 1.0)
held = sys.getrefcount(first) - base[0]
torvex.surfun(second, 1, 1.0, 1, 1.0)
print("R", repr((held, sys.getrefcount(first) - base[0], sys.getrefcount(second) - base[1])))
torvex.tvxfin()
"""

# A sphere with surfcp: coordinate i of the point at the angles p1, p2.
SURFCP = r"""
import math
import sys
import torvex
kind = sys.argv[1]
torvex.metafl("PNG")
torvex.setfil(kind + ".png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.graf3d(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5)
args = []

def sphere(p1, p2, i):
    args.append((type(p1), type(p2), type(i)))
    a, b = math.radians(p1), math.radians(p2)
    return (math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b))[i - 1]

function = sphere if kind == "sphere" else (lambda p1, p2, i: 0)
torvex.surfcp(function, 0.0, 360.0, 30.0, -90.0, 90.0, 30.0)
print("R", repr(set(args) <= {(float, float, int)} and (kind != "sphere" or len(args) > 0)))
torvex.tvxfin()
"""

# surface or surshade into KIND.png, and the same chart from the calls the
# quick plot makes ("calls-surface", "calls-surshade").
SURFACE = r"""
import sys
import torvex
kind = sys.argv[1]
x, y = [0.0, 1.0, 2.0, 3.0], [0.0, 1.0, 2.0]
z = [[0.0, 1.0, 0.5], [1.0, 2.0, 1.5], [0.5, 2.5, 1.0], [0.0, 1.0, 3.0]]
torvex.metafl("PNG")
torvex.setfil(kind + ".png")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if kind == "surface":
    torvex.surface(z, x, y)
elif kind == "surshade":
    torvex.surshade(z, x, y)
else:
    torvex.erase()
    torvex.reset("setscl")
    torvex.pagera()
    for r, axis in (([0.0, 3.0], "X"), ([0.0, 2.0], "Y"), ([0.0, 3.0], "Z")):
        torvex.setscl(r, 2, axis)
    torvex.noclip()
    torvex.graf3d(*[0.0] * 12)
    torvex.title()
    (torvex.surfce if kind == "calls-surface" else torvex.surshd)(x, 4, y, 3, z)
    torvex.reset("noclip")
    torvex.sendbf()
print("R", repr(torvex.getlev()))
torvex.tvxfin()
"""


def tool(*args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=60)


def differing(a, b, cwd):
    r = tool("compare", "-metric", "AE", a, b, "null:", cwd=cwd)
    return int(float(r.stderr.split()[0]))


def outside(a, b, cwd):
    """Pixels drawn in image a farther than one pixel from anything drawn in b."""
    r = tool("convert", a, "(", b, "-morphology", "Dilate", "Square:1", ")", "-compose", "Minus_Src",
             "-composite", "-colorspace", "Gray", "-threshold", "0", "-format",
             "%[fx:round(mean*w*h)]", "info:", cwd=cwd)
    return int(r.stdout)


@requires("surfun", "surfcp", "surfce")
class SurfaceCallbacks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_surfun_draws_the_callables_surface(self):
        d = self.dir.name
        for kind in ("product", "grid", "int", "zero"):
            results, _ = run_fresh(SURFUN, kind, cwd=d)
            self.assertEqual(results, [(3, kind == "product", [])])
            check = tool("pngcheck", kind + ".png", cwd=d)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        # surfun and surfce draw the same lines, in an order of their own
        # that can move a line's pixels by one.
        self.assertEqual(outside("product.png", "grid.png", d), 0)
        self.assertEqual(outside("grid.png", "product.png", d), 0)
        self.assertGreater(outside("zero.png", "product.png", d), 100)
        # An int result is no float: every point has height 0.0.
        self.assertEqual(differing("int.png", "zero.png", d), 0)
        self.assertGreater(differing("product.png", "zero.png", d), 100)

    def test_an_exception_gives_height_0_and_is_reported(self):
        d = self.dir.name
        run_fresh(SURFUN, "zero", cwd=d)
        results, _ = run_fresh(SURFUN, "raises", cwd=d)
        self.assertEqual(results, [(3, False, ["ZeroDivisionError"])])
        self.assertEqual(differing("raises.png", "zero.png", d), 0)

    def test_the_slot_holds_the_last_callable(self):
        results, _ = run_fresh(SLOT, cwd=self.dir.name)
        self.assertEqual(results, [(1, 0, 1)])

    def test_surfcp_takes_coordinates_from_the_callable(self):
        d = self.dir.name
        for kind in ("sphere", "flat"):
            self.assertEqual(run_fresh(SURFCP, kind, cwd=d)[0], [True])
            check = tool("pngcheck", kind + ".png", cwd=d)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertGreater(differing("sphere.png", "flat.png", d), 100)


@requires("surface", "surshade")
class SurfaceQuickPlots(unittest.TestCase):
    def test_surface_and_surshade(self):
        with tempfile.TemporaryDirectory() as d:
            for kind in ("surface", "calls-surface", "surshade", "calls-surshade"):
                self.assertEqual(run_fresh(SURFACE, kind, cwd=d)[0], [3])
                check = tool("pngcheck", kind + ".png", cwd=d)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
            self.assertEqual(differing("surface.png", "calls-surface.png", d), 0)
            self.assertEqual(differing("surshade.png", "calls-surshade.png", d), 0)
            self.assertGreater(differing("surface.png", "surshade.png", d), 100)


if __name__ == "__main__":
    unittest.main()
