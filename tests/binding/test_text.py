"""Text methods of the module: texts reach the library as single bytes by
the Latin-1 rule (accents, accent shift sequences), the getters give their
strings back, and the shielded regions take sequences."""

import unittest

import torvex

from binding_support import requires, GksvSession


@requires("messag", "nlmess", "eushft", "chacod", "gmxalf", "getmix", "winfnt", "shlpol", "shlind", "sortr2")
class Text(GksvSession):
    def test_accents_and_shift_sequences(self):
        torvex.chacod("ISO1")
        accented = torvex.nlmess("M\u00fcnchen")
        torvex.eushft("GERM", "!")
        self.assertEqual(torvex.nlmess("M!unchen"), accented)
        # One character each: the accented letter is one byte.
        self.assertEqual(torvex.nlmess("\u00fc"), torvex.nlmess("!u"))
        self.assertEqual(torvex.getshf("GERM"), "!")

    def test_getters_and_mixed_alphabets(self):
        torvex.smxalf("GREE", "<", ">", 2)
        self.assertEqual(torvex.gmxalf("GREE"), ("<", ">", 2))
        self.assertEqual(torvex.getmix("TEX"), "\\")
        torvex.basalf("RUSS")
        self.assertEqual(torvex.getalf(), "RUSSIAN")
        torvex.winfnt("ignored")

    def test_formula_length(self):
        torvex.texmod("ON")
        self.assertGreater(torvex.nlmess(r"$\frac{1}{2}$"), 0)
        self.assertEqual(torvex.nlmess(r"$\Alpha$"), 0)

    def test_regions_and_sorting(self):
        torvex.shlpol([0, 100, 100, 0], [0, 0, 100, 100], 4)
        torvex.shlcir(500, 500, 50)
        self.assertEqual(torvex.shlind(), 2)
        torvex.shldel(0)
        self.assertEqual(torvex.shlind(), 0)
        x, y = [3.0, 1.0, 2.0], [30.0, 10.0, 20.0]
        torvex.sortr2(x, y, 3, "A")
        self.assertEqual(x, [1.0, 2.0, 3.0])
        self.assertEqual(y, [10.0, 20.0, 30.0])


if __name__ == "__main__":
    unittest.main()
