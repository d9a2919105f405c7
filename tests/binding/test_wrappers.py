"""The wrapper families of the module: argument parsing, texts, results and byte data.

The tests leave the library at level 0 (no plot is started), so the routines
that need a plot only refuse with their own warnings.
"""

import os
import pathlib
import tempfile
import unittest

import torvex

from binding_support import requires


class Arguments(unittest.TestCase):
    @requires("getlev")
    def test_positional_tuple_only(self):
        self.assertEqual(torvex.getlev(), 0)
        with self.assertRaises(TypeError):
            torvex.getlev(1)
        with self.assertRaises(TypeError):
            torvex.getlev(n=1)

    def test_no_documentation(self):
        for name in dir(torvex):
            if not name.startswith("__"):
                with self.subTest(name=name):
                    self.assertIsNone(getattr(torvex, name).__doc__)

    @requires("height")
    def test_ints_outside_32_bits_are_refused(self):
        for value in (2 ** 31, -2 ** 31 - 1, 2 ** 63):
            with self.subTest(value=value):
                with self.assertRaises(OverflowError):
                    torvex.height(value)
        with self.assertRaises(TypeError):
            torvex.height(1.5)

    @requires("bitsi2")
    def test_sixteen_bit_values(self):
        cases = [
            ((4, 0x00F0, 8, 0, 12), 0x000F),
            ((16, 0x8000, 0, 0, 0), -32768),
            ((16, 0x18000, 0, 0, 0), -32768),   # only the low 16 bits reach the routine
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(torvex.bitsi2(*args), expected)


class Texts(unittest.TestCase):
    @requires("upstr")
    def test_upstr(self):
        cases = [("abc", "ABC"), ("aBc1-z", "ABC1-Z"), ("\u00e4b\u00ff", "\u00e4B\u00ff"),
                 (b"abc", "ABC"), ("", "")]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(torvex.upstr(text), expected)

    @requires("upstr")
    def test_refused_texts(self):
        for text, exc in (("\u20ac", ValueError), ("a\0b", ValueError), (b"a\0b", ValueError),
                          (1, TypeError), (None, TypeError)):
            with self.subTest(text=text):
                with self.assertRaises(exc):
                    torvex.upstr(text)

    @requires("trmlen")
    def test_trmlen(self):
        for text, n in (("ab  ", 2), ("   ", 0), ("", 0), ("ab\n", 3)):
            with self.subTest(text=text):
                self.assertEqual(torvex.trmlen(text), n)

    @requires("fcha")
    def test_fcha(self):
        for x, nd, text in ((3.14159, 2, "3.14"), (-1.5, 1, "-1.5"), (2.5, -1, "3"),
                            (-2.5, -1, "-3"), (1234.5678, 3, "1234.568")):
            with self.subTest(x=x, nd=nd):
                self.assertEqual(torvex.fcha(x, nd), text)

    @requires("fcha", "flen")
    def test_fcha_room_for_wide_numbers(self):
        for x, nd in ((3.0e38, 100), (-3.0e38, 0), (1.0, 60)):
            with self.subTest(x=x, nd=nd):
                self.assertEqual(len(torvex.fcha(x, nd)), torvex.flen(x, nd))

    @requires("fcha", "flen")
    def test_fcha_refuses_other_decimal_counts(self):
        for nd in (-2, 101, 2147483647, -2147483648):
            with self.subTest(nd=nd):
                self.assertEqual(torvex.fcha(1.0, nd), "")
                self.assertEqual(torvex.flen(1.0, nd), 0)

    @requires("intcha")
    def test_intcha(self):
        for n, text in ((0, "0"), (42, "42"), (-2147483648, "-2147483648")):
            with self.subTest(n=n):
                self.assertEqual(torvex.intcha(n), text)

    @requires("itmcat")
    def test_itmcat(self):
        self.assertEqual(torvex.itmcat("a|b", "c  "), "a|b|c")
        self.assertEqual(torvex.itmcat("", "x"), "x")

    @requires("getlab")
    def test_getlab_before_a_plot(self):
        self.assertEqual(torvex.getlab(), ("", "", ""))


class Results(unittest.TestCase):
    @requires("moment")
    def test_moment(self):
        self.assertEqual(torvex.moment([1, 2, 3, 4], 4, "MEAN"), 2.5)
        self.assertEqual(torvex.moment("not used", 0, "MEAN"), 0.0)

    @requires("histog")
    def test_histog_writes_back_its_classes(self):
        xh, yh = [0] * 6, [0] * 6
        self.assertEqual(torvex.histog([3, 1, 3, 2, 3], 5, xh, yh), 3)
        self.assertEqual(xh, [1.0, 2.0, 3.0, 0, 0, 0])
        self.assertEqual(yh, [1.0, 1.0, 3.0, 0, 0, 0])

    @requires("getrgb")
    def test_tuples_of_floats(self):
        rgb = torvex.getrgb()
        self.assertEqual(len(rgb), 3)
        self.assertTrue(all(type(v) is float for v in rgb))

    @requires("legini", "nxlegn")
    def test_legend_buffer(self):
        with self.assertRaises(MemoryError) as cm:
            torvex.legini(" ", -1, 5)
        self.assertEqual(str(cm.exception), "out of memory in legini")
        self.assertIsNone(torvex.legini(" ", 3, 20))
        self.assertIsInstance(torvex.nxlegn(" "), int)

    @requires("metafl")
    def test_metafl_accepts_any_keyword(self):
        self.assertIsNone(torvex.metafl("xxx"))


class ByteData(unittest.TestCase):
    @requires("openfl", "closfl", "readfl", "writfl")
    def test_file_units_round_trip(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / "units \u00e9.bin"
            self.assertEqual(torvex.openfl(path, 7, 1), 0)
            try:
                self.assertEqual(torvex.writfl(7, b"a\0bc", 4), 4)
                self.assertEqual(torvex.writfl(7, b"abc", 0), 0)
                with self.assertRaises(MemoryError) as cm:
                    torvex.writfl(7, b"ab", 3)
                self.assertEqual(str(cm.exception), "out of range")
                with self.assertRaises(TypeError):
                    torvex.writfl(7, "abc", 3)
            finally:
                torvex.closfl(7)
            self.assertEqual(path.read_bytes(), b"a\0bc")

            self.assertEqual(torvex.openfl(os.fsencode(path), 7, 0), 0)
            try:
                self.assertEqual(torvex.readfl(7, 0), (b"", 0))
                self.assertEqual(torvex.readfl(7, 10), (b"a\0bc", 4))
            finally:
                torvex.closfl(7)
        self.assertEqual(torvex.readfl(-1, 4), (b"", -1))

    @requires("pdfbuf", "rpixls", "rpxrow")
    def test_no_buffer_without_a_size(self):
        self.assertEqual(torvex.pdfbuf(-1), (b"", 0))
        self.assertEqual(torvex.rpixls(0, 0, 0, 5), b"")
        self.assertEqual(torvex.rpixls(0, 0, 5, -1), b"")
        self.assertEqual(torvex.rpxrow(0, 0, 0), b"")

    @requires("wpixls", "wpxrow")
    def test_short_pixel_data_is_refused(self):
        for call in (lambda: torvex.wpixls(b"\1" * 5, 0, 0, 2, 3),
                     lambda: torvex.wpxrow(b"\1", 0, 0, 2)):
            with self.assertRaises(MemoryError) as cm:
                call()
            self.assertEqual(str(cm.exception), "out of range")


@requires("csrmov")
class Cursor(unittest.TestCase):
    def test_no_room_no_call(self):
        self.assertEqual(torvex.csrmov([], [], 0), 0)


if __name__ == "__main__":
    unittest.main()
