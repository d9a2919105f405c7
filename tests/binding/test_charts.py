"""Bars, pies and legends from the module: the legend methods work on the
module's own legend buffer, and the chart methods take sequences."""

import unittest

import torvex

from binding_support import requires, GksvSession


@requires("legini", "leglin", "nxlegn", "nylegn", "legend", "bars", "piegrf", "pieclr")
class Charts(GksvSession):
    def test_legend_buffer_belongs_to_the_module(self):
        # The text given for the buffer is ignored; the size follows the
        # longest line.
        torvex.legini("ignored", 2, 20)
        torvex.leglin("", "short", 1)
        short = torvex.nxlegn("")
        torvex.leglin("", "a much longer text", 2)
        self.assertGreater(torvex.nxlegn("anything"), short)
        self.assertGreater(torvex.nylegn(""), 0)

    def test_charts_take_sequences(self):
        torvex.legini("", 3, 10)
        for i in range(1, 4):
            torvex.leglin("", "line %d" % i, i)
        torvex.graf(0.0, 5.0, 0.0, 1.0, 0.0, 10.0, 0.0, 2.0)
        torvex.bars([1, 2, 3], (0, 0, 0), [3.5, 4, 5], 3)
        torvex.bars3d([1], [1], [0], [1], [1], [1], [-1], 1)  # refused outside a 3-D box
        torvex.legend("", 7)
        torvex.endgrf()
        torvex.pieclr([1, 2, 3], [4, 5, 6], 3)
        torvex.piegrf("", 1, [1.0, 2.0, 3.0], 3)
        self.assertEqual(torvex.getlev(), 2)
        with self.assertRaises(ValueError):
            torvex.bars(5, [1], [1], 1)
        self.assertFalse(hasattr(torvex, "usrpie"))


if __name__ == "__main__":
    unittest.main()
