"""Quick plots and logos from the module: the quick plots take sequences
and matrices and end their plot; the logo methods draw into an open one."""

import os
import unittest

import torvex

from binding_support import requires, InTempDir


@requires("qplot", "qplsca", "qplpie", "qplbar", "qplclr", "qplsur", "qplcon",
          "roqupl", "rqlclr", "rqlang", "rqlpos", "rqlsiz", "nofill", "rqslogo")
class QuickPlots(InTempDir):
    def plot(self, draw):
        torvex.metafl("GKSV")
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")
        draw()
        self.assertEqual(torvex.getlev(), 0)
        # The file's name follows the output settings earlier tests made.
        names = [n for n in os.listdir(".") if not n.endswith(".err")]
        self.assertEqual(len(names), 1, names)
        with open(names[0]) as f:
            text = f.read()
        os.remove(names[0])
        return text

    def test_quick_plots_end_their_plot(self):
        x = [1.0, 2.0, 3.0, 4.0]
        y = [3.0, 1.0, 4.0, 2.0]
        z = [[0.0, 1.0, 2.0], [1.0, 2.0, 3.0], [2.0, 3.0, 4.0]]
        cases = {
            "qplot": lambda: torvex.qplot(x, y, 4),
            "qplsca": lambda: torvex.qplsca(x, y, 4),
            "qplpie": lambda: torvex.qplpie(y, 4),
            "qplbar": lambda: torvex.qplbar(y, 4),
            "qplclr": lambda: torvex.qplclr(z, 3, 3),
            "qplsur": lambda: torvex.qplsur(z, 3, 3),
            "qplcon": lambda: torvex.qplcon(z, 3, 3, 3),
        }
        for name, draw in cases.items():
            with self.subTest(name):
                self.assertGreater(len(self.plot(draw)), 80)

    def test_logo_methods(self):
        def draw():
            torvex.rqlsiz(200)
            torvex.rqlang(45.0)
            torvex.rqlclr(0, 3)
            torvex.nofill()
            torvex.rqlpos(100, 100)
            torvex.roqupl(1)
            torvex.rqslogo(0, 0, 100, "NOTE")  # no pictures on this device
            torvex.tvxfin()
        self.assertGreater(len(self.plot(draw)), 80)


if __name__ == "__main__":
    unittest.main()
