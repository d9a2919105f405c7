"""Bars, pies and legends from the module: the legend methods work on the
module's own legend buffer, and the chart methods take sequences."""

import pathlib
import unittest

import torvex

from binding_support import requires, GksvSession, InTempDir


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


@requires("legini", "leglin", "nxlegn", "nylegn", "legend")
class RefusedLegendSize(InTempDir):
    """A legini that the library refuses keeps the legend before it: the
    module keeps its buffer with the lines already set."""

    def legend_plot(self, name, between=None):
        torvex.metafl("GKSV")
        torvex.setfil(name)
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")
        torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
        torvex.legini("", 2, 12)
        torvex.leglin("", "first line", 1)
        torvex.leglin("", "second", 2)
        if between is not None:
            torvex.legini("", *between)
        size = (torvex.nxlegn(""), torvex.nylegn(""))
        torvex.legend("", 3)
        torvex.endgrf()
        torvex.tvxfin()
        return size, pathlib.Path(name).read_bytes()

    def test_refused_sizes_keep_the_lines(self):
        reference = self.legend_plot("reference.met")
        for between in ((31, 10), (2, 81), (0, 12), (2, 0), (-2, -6), (2 ** 16, 2 ** 16)):
            with self.subTest(lines=between[0], width=between[1]):
                self.assertEqual(self.legend_plot("refused.met", between), reference)
        # An accepted size starts an empty legend, which draws otherwise.
        (width, _), data = self.legend_plot("accepted.met", (2, 12))
        self.assertLess(width, reference[0][0])
        self.assertNotEqual(data, reference[1])


if __name__ == "__main__":
    unittest.main()
