"""Keyword variables: setvar stores a value by name and applies it at once
when a plot is open, after the tvxini method and in every quick plot.  The
variables last for the process, so every case runs in an interpreter of its
own."""

import tempfile
import unittest

from binding_support import requires, run_fresh

# The same settings made through setvar and through the library's setters;
# the lines R ... must agree.  3-D settings are seen through the projection
# of box corners (abs3pt).
SETTINGS = r"""
import sys
import torvex
via_setvar = sys.argv[1] == "setvar"
torvex.metafl("GKSV")
torvex.setfil("out.gks")
if via_setvar:
    torvex.setvar("xlen", 1500)      # stored before the plot, applied by tvxini
torvex.tvxini()
torvex.errmod("PROT", "OFF")
if not via_setvar:
    torvex.axslen(1500, torvex.getlen()[1])
print("R", torvex.getlen())
if via_setvar:
    torvex.setvar("H", 50)
    torvex.setvar("MARKER", 7)
    torvex.setvar("YPOS", 1800)
    torvex.setvar("XRES", 7)
    torvex.setvar("YRES", 9)
    torvex.setvar("X3LEN", -1.0)     # refused by the library, not kept
    torvex.setvar("Y3LEN", 3.0)
    torvex.setvar("X3VIEW", 6.0)
    torvex.setvar("Y3VIEW", 2.0)
else:
    torvex.height(50)
    torvex.marker(7)
    torvex.axspos(torvex.getpos()[0], 1800)
    torvex.setres(7, torvex.getres()[1])
    torvex.setres(torvex.getres()[0], 9)
    torvex.axis3d(-1.0, 2.0, 2.0)
    torvex.axis3d(2.0, 3.0, 2.0)
    torvex.view3d(6.0, -5.0, 4.0, "ABS")
    torvex.view3d(6.0, 2.0, 4.0, "ABS")
print("R", (torvex.gethgt(), torvex.getsym()[0], torvex.getpos(), torvex.getres()))
torvex.graf3d(0.0, 1.0, 0.0, 0.5, 0.0, 1.0, 0.0, 0.5, 0.0, 1.0, 0.0, 0.5)
print("R", [torvex.abs3pt(x, y, z) for x in (-1.0, 1.0) for y in (-1.5, 1.5) for z in (-1.0, 1.0)])
torvex.tvxfin()
"""

ERRORS = r"""
import torvex
cases = [("ZPOS", 1), ("zres", 1), ("X", 5), ("XLEN", 1.5), ("T1", "\u20ac"), (5, 1), ("H",)]
for case in cases:
    try:
        torvex.setvar(*case)
        print("R", repr((ascii(case), "ok")))
    except (TypeError, ValueError) as e:
        kind = "TypeError" if isinstance(e, TypeError) else "ValueError"
        print("R", repr((ascii(case), kind, str(e) if type(e) is ValueError else "")))
for case in [("XMIN", 1), ("xmin", True), ("XSTEP", 2.5), ("t1", "\xe9t\xe9"), ("T1", b"bytes"),
             ("T1", "second")]:
    torvex.setvar(*case)
print("R", repr("set"))
"""


@requires("setvar")
class KeywordVariables(unittest.TestCase):
    def test_setvar_applies_as_the_setters_do(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            mine, out = run_fresh(SETTINGS, "setvar", cwd=a)
            theirs, _ = run_fresh(SETTINGS, "direct", cwd=b)
        self.assertEqual(len(mine), 3, out)
        self.assertEqual(mine, theirs)
        self.assertEqual(mine[0][0], 1500)
        self.assertEqual(mine[1][:2], (50, 7))
        self.assertEqual(mine[1][2][1], 1800)
        self.assertEqual(mine[1][3], (7, 9))
        # The refused box length was reported by the library.
        self.assertIn("AXIS3D", out)

    def test_bad_names_and_values(self):
        results, _ = run_fresh(ERRORS)
        self.assertEqual(results, [
            ("('ZPOS', 1)", "ValueError", "undefined variable"),
            ("('zres', 1)", "ValueError", "undefined variable"),
            ("('X', 5)", "TypeError", ""),
            ("('XLEN', 1.5)", "TypeError", ""),
            ("('T1', '\\u20ac')", "ValueError", ""),
            ("(5, 1)", "TypeError", ""),
            ("('H',)", "TypeError", ""),
            "set",
        ])


if __name__ == "__main__":
    unittest.main()
