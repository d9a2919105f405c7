"""numpy's scalars and arrays as the module's sequences: each kind of scalar
converts through the number protocol, contiguous arrays are read from their
memory, and whatever form the data takes, the plot is the one that lists
give.  A matrix laid out as numpy's meshgrid lays it out by default (rows
along y) is refused with the shape it should have."""

import pathlib
import unittest
import warnings

import numpy as np

import torvex

from binding_support import InTempDir

FLOAT_KINDS = (np.float16, np.float32, np.float64, np.longdouble)
INT_KINDS = (np.int8, np.int16, np.int32, np.int64, np.uint8, np.uint16, np.uint32, np.uint64)


class Strict(unittest.TestCase):
    """numpy's warnings (a deprecated __index__, a cast of a complex number)
    are errors here: no conversion may raise one."""

    def setUp(self):
        super().setUp()
        caught = warnings.catch_warnings()
        caught.__enter__()
        self.addCleanup(caught.__exit__, None, None, None)
        warnings.simplefilter("error")

    def assertRefused(self, text, call, *args):
        with self.assertRaises(ValueError) as cm:
            call(*args)
        self.assertEqual(str(cm.exception), text)


class Scalars(Strict):
    def test_every_kind_of_number(self):
        for kind in FLOAT_KINDS + INT_KINDS:
            with self.subTest(kind=kind.__name__):
                x = [kind(3), kind(1), kind(2)]
                self.assertIsNone(torvex.sortr1(x, 3, "A"))
                self.assertEqual(x, [1.0, 2.0, 3.0])
        x = [np.bool_(True), np.bool_(False), np.float32(0.5)]
        torvex.sortr1(x, 3, "A")
        self.assertEqual(x, [0.0, 0.5, 1.0])
        x = [np.float32(0.1)]
        torvex.sortr1(x, 1, "A")
        self.assertEqual(x, [float(np.float32(0.1))])

    def test_int_targets(self):
        for kind in INT_KINDS + (np.bool_,):
            with self.subTest(kind=kind.__name__):
                self.assertIsNone(torvex.myline([kind(1), kind(0)], 2))

    def test_refused(self):
        float_target = [np.complex64(1), np.complex128(1), np.clongdouble(1), np.int64(2 ** 31),
                        np.uint32(2 ** 31), np.array([1.0]), np.array(1.0), np.datetime64("2024-01-01"),
                        np.str_("1")]
        for item in float_target:
            with self.subTest(item=repr(item)):
                self.assertRefused("no floatingpoint element in sequence", torvex.sortr1, [1.0, item], 2, "A")
        for item in FLOAT_KINDS + (np.complex64,):
            with self.subTest(item=item.__name__):
                self.assertRefused("no integer element in sequence", torvex.myline, [1, item(1)], 2)
        self.assertRefused("no integer element in sequence", torvex.myline, [np.int64(-2 ** 31 - 1)], 1)


class Plots(Strict, InTempDir):
    files = 0

    def plot(self, draw):
        """The metafile of what draw() draws into an open plot."""
        Plots.files += 1
        name = "plot%d.met" % Plots.files
        torvex.metafl("GKSV")
        torvex.setfil(name)
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")
        try:
            draw()
        finally:
            if torvex.getlev() > 1:
                torvex.endgrf()
            torvex.tvxfin()
        data = pathlib.Path(name).read_bytes()
        self.assertGreater(len(data), 1000)
        return data

    def curve(self, x, y):
        def draw():
            torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
            torvex.curve(x, y, 6)
        return self.plot(draw)

    def test_arrays_draw_as_lists(self):
        x = [0.5, 2.0, 3.25, 4.0, 6.5, 8.0]
        y = [1.0, 7.5, 2.0, 9.0, 4.0, 5.5]
        iy = [1, 7, 2, 9, 4, 5]
        reference = self.curve(x, y)
        int_reference = self.curve(x, iy)
        self.assertNotEqual(reference, int_reference)
        forms = [
            ("float32", np.array(x, np.float32), np.array(y, np.float32), reference),
            ("float64", np.array(x), np.array(y), reference),
            ("float16", np.array(x, np.float16), np.array(y, np.float16), reference),
            ("longdouble", np.array(x, np.longdouble), np.array(y, np.longdouble), reference),
            ("big-endian", np.array(x, ">f4"), np.array(y, ">f8"), reference),
            ("strided", np.repeat(np.array(x, np.float32), 2)[::2], np.array(y, np.float32), reference),
            ("rows", np.array([x, y], np.float32)[0], np.array([x, y], order="F")[1], reference),
            ("int32", np.array(x, np.float32), np.array(iy, np.int32), int_reference),
            ("int64", np.array(x), np.array(iy, np.int64), int_reference),
            ("uint8", np.array(x), np.array(iy, np.uint8), int_reference),
            ("scalars", [np.float32(v) for v in x], [np.int16(v) for v in iy], int_reference),
            ("longer", np.array(x + [99.0], np.float32), np.array(iy + [2 ** 40]), int_reference),
            ("masked", np.ma.array(x, dtype=np.float32), np.ma.array(y, mask=[0] * 6), reference),
        ]
        for label, ax, ay, expected in forms:
            with self.subTest(label):
                self.assertEqual(self.curve(ax, ay), expected)
        # A masked value is no number: the memory under it is not read.
        hidden = np.ma.array(y, mask=[0, 0, 1, 0, 0, 0])
        self.assertRefused("no floatingpoint element in sequence", torvex.curve, x, hidden, 6)

    def test_int_arrays(self):
        def draw(ix):
            torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
            torvex.shdpat(16)
            torvex.areaf(ix, [400, 400, 900], 3)
        reference = self.plot(lambda: draw([400, 900, 900]))
        for form in (np.array([400, 900, 900], np.int32), np.array([400, 900, 900], np.int16),
                     np.array([400, 900, 900, 7], np.uint64)[:3], [np.int32(400), np.int64(900), np.uint16(900)]):
            with self.subTest(form=repr(form)):
                self.assertEqual(self.plot(lambda: draw(form)), reference)
        for bad in (np.array([400.0, 900.0, 900.0]), np.array([400, 900, 2 ** 31])):
            with self.subTest(bad=repr(bad)):
                self.assertRefused("no integer element in sequence", torvex.areaf, bad, [1, 2, 3], 3)

    def test_meshgrid_layout_is_refused(self):
        x = np.linspace(0.0, 3.0, 4)
        y = np.linspace(0.0, 2.0, 3)
        xx, yy = np.meshgrid(x, y)                 # shape (len(y), len(x))
        z = (xx - 1.0) ** 2 + yy
        for method in (torvex.contour, torvex.conshade, torvex.surface, torvex.surshade, torvex.surf3):
            for zmat in (z, z.astype(np.float32), z.tolist()):
                with self.subTest(method=method.__name__, zmat=type(zmat).__name__):
                    self.assertRefused("%s(): argument 'zmat' has shape (3, 4), expected shape (4, 3) "
                                       "(pass its transpose)" % method.__name__, method, zmat, x, y)

    def test_right_shapes_draw_alike(self):
        x = np.linspace(0.0, 3.0, 4)
        y = np.linspace(0.0, 2.0, 3)
        xx, yy = np.meshgrid(x, y, indexing="ij")  # shape (len(x), len(y))
        z = ((xx - 1.0) ** 2 + yy).astype(np.float32)
        rows = z.tolist()
        for method in (torvex.contour, torvex.surface, torvex.surf3):
            with self.subTest(method=method.__name__):
                reference = self.plot(lambda: method(rows, x.tolist(), y.tolist()))
                meshgrid = np.meshgrid(x, y)
                transposed = ((meshgrid[0] - 1.0) ** 2 + meshgrid[1]).T
                for form in (z, z.ravel(), z.ravel().tolist(), [np.array(r) for r in rows],
                             transposed, np.asfortranarray(z), np.vstack([z, z])):
                    with self.subTest(form=repr(form)[:40]):
                        self.assertEqual(self.plot(lambda: method(form, x, y.astype(np.float32))), reference)

    def test_lengths_that_differ_name_the_argument(self):
        x = np.arange(5.0)
        self.assertRefused("curve(): argument 'y' has 4 items, 5 needed", torvex.curve, x, x[:4], 5)
        self.assertRefused("surface(): argument 'zmat' has 19 values, 20 needed for shape (5, 4)",
                           torvex.surface, np.zeros(19), x, x[:4])
        self.assertRefused("surface(): argument 'zmat' has shape (5, 3), expected shape (5, 4)",
                           torvex.surface, np.zeros((5, 3)), x, x[:4])
        self.assertRefused("mismatch of array sizes", torvex.plot, x, x[:4])


if __name__ == "__main__":
    unittest.main()
