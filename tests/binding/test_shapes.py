"""Shapes from the module: the shape methods take sequences for their point
arrays and draw into the plot file as the library's routines do."""

import os
import unittest

import torvex

from binding_support import GksvSession


class Shapes(GksvSession):
    def plot_size(self):
        torvex.sendbf()
        return os.path.getsize("torvex.met")

    def test_point_arrays_take_sequences(self):
        before = self.plot_size()
        torvex.trifll((100.0, 400.0, 100.0), [100, 100, 400])
        torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
        torvex.shdpat(16)
        torvex.rlarea([1, 2, 3], (1.0, 3.0, 1.0), 3)
        torvex.shdcrv([1, 2, 3], [1, 2, 1], 3, [1, 2, 3], [4, 5, 4], 3)
        torvex.field([1, 2], [1, 1], [2, 3], [2, 2], 2, 1201)
        torvex.errbar([5.0], [5.0], [1.0], [2.0], 1)
        self.assertGreater(self.plot_size(), before + 400)

    def test_short_sequences_are_refused(self):
        with self.assertRaisesRegex(ValueError, r"^trifll\(\): argument 'x' has 2 items, 3 needed$"):
            torvex.trifll([1.0, 2.0], [1.0, 2.0, 3.0])
        torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
        with self.assertRaisesRegex(ValueError, r"^errbar\(\): argument 'y' has 1 item, 2 needed$"):
            torvex.errbar([1.0, 2.0], [1.0], [1.0, 1.0], [1.0, 1.0], 2)

    def test_plain_shape_methods(self):
        before = self.plot_size()
        torvex.circle(500, 500, 100)
        torvex.rndrec(100, 100, 200, 100, 5)
        torvex.sector(1000, 1000, 50, 100, 0.0, 90.0, 3)
        torvex.windbr(65.0, 1500, 1500, 300, 45.0)
        torvex.symbol(8, 800, 800)
        torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
        torvex.rlmess("A", 1.0, 1.0)
        torvex.rlmess("B", 999.0, 999.0)
        torvex.rlwind(25.0, 5.0, 5.0, 200, 90.0)
        self.assertGreater(self.plot_size(), before + 400)


if __name__ == "__main__":
    unittest.main()
