"""Sequence conversions of the module: exceptions, texts, accepted items and write-back."""

import array
import ctypes
import decimal
import fractions
import pathlib
import unittest

import torvex

from binding_support import Gappy, InTempDir, NoLength, requires


class ConversionCase(unittest.TestCase):
    def assertRefused(self, exc_type, text, call, *args):
        with self.assertRaises(Exception) as cm:
            call(*args)
        self.assertIs(type(cm.exception), exc_type, f"{args!r}: {cm.exception!r}")
        self.assertEqual(str(cm.exception), text)


@requires("sortr1", "curve")
class FloatSequences(ConversionCase):
    def test_refused_sequences(self):
        cases = [
            (5, ValueError, "parameter is not a sequence"),
            ({1: 2, 2: 3}, ValueError, "parameter is not a sequence"),
            (NoLength(), ValueError, "sequence has no length"),
            ([1.0], ValueError, "sortr1(): argument 'x' has 1 item, 2 needed"),
            ("ab", ValueError, "no floatingpoint element in sequence"),
            (["a", 1], ValueError, "no floatingpoint element in sequence"),
            ([None, 1], ValueError, "no floatingpoint element in sequence"),
            ([1j, 1], ValueError, "no floatingpoint element in sequence"),
            ([[1], 2], ValueError, "no floatingpoint element in sequence"),
            ([2 ** 31, 1], ValueError, "no floatingpoint element in sequence"),
            ([1, -2 ** 31 - 1], ValueError, "no floatingpoint element in sequence"),
            ([1, 2 ** 64], ValueError, "no floatingpoint element in sequence"),
            (Gappy(), ValueError, "sequence error"),
        ]
        for seq, exc, text in cases:
            with self.subTest(seq=seq):
                self.assertRefused(exc, text, torvex.sortr1, seq, 2, "A")

    def test_accepted_items_and_write_back(self):
        class Real(float):
            pass

        class Whole(int):
            pass

        x = [1, 2.5, True]
        self.assertIsNone(torvex.sortr1(x, 3, "A"))
        self.assertEqual(x, [1.0, 1.0, 2.5])
        self.assertTrue(all(type(v) is float for v in x))

        x = [Real(0.5), Whole(-3), 2 ** 31 - 1, -2 ** 31]
        torvex.sortr1(x, 4, "A")
        self.assertEqual(x, [-2147483648.0, -3.0, 0.5, 2147483648.0])

    def test_only_the_counted_items_are_read_and_written(self):
        x = [3, 1, "x"]
        torvex.sortr1(x, 2, "A")
        self.assertEqual(x, [1.0, 3.0, "x"])
        x = [5, 4, 3, 2, 1]
        torvex.sortr1(x, 3, "A")
        self.assertEqual(x, [3.0, 4.0, 5.0, 2, 1])

    def test_count_not_positive_converts_nothing(self):
        for n in (0, -1, -2 ** 31):
            with self.subTest(n=n):
                self.assertIsNone(torvex.curve(5, "no", n))
                x = [2, 1]
                self.assertIsNone(torvex.sortr1(x, n, "A"))
                self.assertEqual(x, [2, 1])

    def test_last_failing_conversion_is_reported(self):
        self.assertRefused(ValueError, "parameter is not a sequence", torvex.curve, ["a"], 5, 1)
        self.assertRefused(ValueError, "no floatingpoint element in sequence", torvex.curve, 5, ["a"], 1)
        self.assertRefused(ValueError, "curve(): argument 'y' has 1 item, 2 needed", torvex.curve, ["a"], [1], 2)

    def test_failed_write_back_is_reported(self):
        with self.assertRaises(TypeError):
            torvex.sortr1((2.0, 1.0), 2, "A")


@requires("myline")
class IntSequences(ConversionCase):
    def test_refused_sequences(self):
        cases = [
            (7, ValueError, "parameter is not a sequence"),
            ([1], ValueError, "myline(): argument 'ic' has 1 item, 2 needed"),
            ([1.0, 2], ValueError, "no integer element in sequence"),
            (["1", 2], ValueError, "no integer element in sequence"),
            ([2 ** 31, 2], ValueError, "no integer element in sequence"),
            ([2, -2 ** 31 - 1], ValueError, "no integer element in sequence"),
            (Gappy(), MemoryError, "sequence error"),
        ]
        for seq, exc, text in cases:
            with self.subTest(seq=seq):
                self.assertRefused(exc, text, torvex.myline, seq, 2)

    def test_accepted(self):
        self.assertIsNone(torvex.myline([True, 2 ** 31 - 1, -2 ** 31], 3))


@requires("shdeur")
class LongSequences(ConversionCase):
    def test_refused(self):
        cases = [
            ([1, 2.0], ValueError, "no integer element in sequence"),
            ([1, 2 ** 40], ValueError, "no integer element in sequence"),
            (Gappy(), MemoryError, "sequence error"),
        ]
        for seq, exc, text in cases:
            with self.subTest(seq=seq):
                self.assertRefused(exc, text, torvex.shdeur, [1, 1], seq, [1, 1], 2)


class GappyRow:
    """A row of two values of which only the first can be fetched."""

    def __len__(self):
        return 2

    def __getitem__(self, i):
        if i == 0:
            return 1.0
        raise IndexError(i)


@requires("trfmat")
class Matrices(ConversionCase):
    def resample(self, z1, nx=2, ny=2):
        z2 = [0.0] * 9
        torvex.trfmat(z1, nx, ny, z2, 3, 3)
        return z2

    def test_nested_flat_and_longer_forms_agree(self):
        expected = [1.0, 1.5, 2.0, 2.0, 2.5, 3.0, 3.0, 3.5, 4.0]
        for z1 in ([[1, 2], [3, 4]], [1, 2, 3, 4], ((1, 2), (3, 4)), [[1, 2], 3, 4],
                   [1, 2, 3, 4, 99, 99], [[1, 2], [3, 4], [99, 99]]):
            with self.subTest(z1=z1):
                self.assertEqual(self.resample(z1), expected)

    def test_refused_matrices(self):
        cases = [
            (5, ValueError, "parameter is not a sequence"),
            (NoLength(), ValueError, "sequence has no length"),
            ([], ValueError, "sequence error"),
            ([[1, 2], [3]], ValueError, "matrix rows have different lengths"),
            ([[1, 2], [3, 4, 5]], ValueError, "matrix rows have different lengths"),
            ([[], 5, 6, 7], ValueError, "trfmat(): argument 'z1' has shape (4, 0), expected shape (2, 2)"),
            ([1, 2, 3], ValueError, "trfmat(): argument 'z1' has 3 values, 4 needed for shape (2, 2)"),
            ([[1, 2], [3, "x"]], ValueError, "no floatingpoint element in sequence"),
            ([[1, 2], [3, 2 ** 31]], ValueError, "no floatingpoint element in sequence"),
            ([[1, 2], GappyRow()], MemoryError, "sequence error"),
            (Gappy([1, 2]), ValueError, "sequence error"),
        ]
        for z1, exc, text in cases:
            with self.subTest(z1=z1):
                self.assertRefused(exc, text, self.resample, z1)

    def test_sizes_do_not_wrap(self):
        # 65536 * 65536 is 0 in 32 bits; the product is taken in 64 bits.
        self.assertRefused(ValueError, "trfmat(): argument 'z1' has 4 values, 4294967296 needed for shape (65536, 65536)",
                           self.resample, [1, 2, 3, 4], 65536, 65536)

    def test_write_back_goes_to_the_top_level(self):
        nested = [[0.0] * 3 for _ in range(3)]
        with self.assertRaises(IndexError):
            torvex.trfmat([1, 2, 3, 4], 2, 2, nested, 3, 3)
        self.assertEqual(nested, [1.0, 1.5, 2.0])


@requires("suriso")
class ThreeLevelArrays(ConversionCase):
    def test_refused(self):
        axis = [0.0, 1.0]
        cases = [
            ([[1, 2], [3, 4]], ValueError, "sequence has no length"),
            ([[[1, 2]]], ValueError, "suriso(): argument 'w' has shape (1, 1, 2), expected shape (2, 2, 2)"),
            ([[[1, 2], [3]], [[5, 6], [7, 8]]], MemoryError, "sequence error"),
            ([[[1, 2], 3], [[5, 6], [7, 8]]], MemoryError, "sequence error"),
            ([[[1, 2], [3, 4]], [[5, 6]]], ValueError, "matrix rows have different lengths"),
            ([[[1, 2], [3, "x"]], [[5, 6], [7, 8]]], ValueError, "no floatingpoint element in sequence"),
        ]
        for w, exc, text in cases:
            with self.subTest(w=w):
                self.assertRefused(exc, text, torvex.suriso, axis, 2, axis, 2, axis, 2, w, 0.5)


@requires("triang")
class IntWriteBack(ConversionCase):
    def test_triangle_of_three_points(self):
        # The triangle arrays must hold 2n + 1 entries.
        i1, i2, i3 = [0] * 7, [0] * 7, [0] * 7
        count = torvex.triang([0.0, 1.0, 0.0, 0, 0, 0], [0.0, 0.0, 1.0, 0, 0, 0], 3, i1, i2, i3, 7)
        self.assertEqual(count, 1)
        self.assertEqual(sorted([i1[0], i2[0], i3[0]]), [1, 2, 3])
        self.assertTrue(all(type(v) is int for v in i1))

    def test_no_room_calls_nothing(self):
        self.assertEqual(torvex.triang([0.0] * 6, [0.0] * 6, 3, [], [], [], 0), 0)


class Whole:
    """An integer of its own type: __index__ only."""

    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class Real:
    """A real number of its own type: __float__ only."""

    def __init__(self, value):
        self.value = value

    def __float__(self):
        return self.value


@requires("sortr1", "myline")
class NumberProtocol(ConversionCase):
    def test_float_targets(self):
        x = [fractions.Fraction(1, 2), decimal.Decimal("2.5"), Whole(-3), Real(0.25), Whole(2 ** 31 - 1)]
        torvex.sortr1(x, 5, "A")
        self.assertEqual(x, [-3.0, 0.25, 0.5, 2.5, 2147483648.0])
        for item in (1j, Whole(2 ** 31), Real("no number"), Real(1j), b"1", bytearray(b"1")):
            with self.subTest(item=item):
                self.assertRefused(ValueError, "no floatingpoint element in sequence", torvex.sortr1,
                                   [1.0, item], 2, "A")

    def test_int_targets(self):
        self.assertIsNone(torvex.myline([Whole(1), Whole(-2 ** 31), True], 3))
        for item in (Real(1.0), fractions.Fraction(1, 1), decimal.Decimal(1), Whole(2 ** 31), 1.0):
            with self.subTest(item=item):
                self.assertRefused(ValueError, "no integer element in sequence", torvex.myline, [1, item], 2)


class Counting(array.array):
    """An array whose items, when fetched one by one, are counted."""

    fetched = 0

    def __getitem__(self, i):
        Counting.fetched += 1
        return super().__getitem__(i)


def big_endian(kind, values):
    """A ctypes array of another byte order: a buffer read item by item."""
    return (kind.__ctype_be__ * len(values))(*values)


@requires("curve", "sortr1", "myline", "trfmat")
class Buffers(ConversionCase, InTempDir):
    X = [0.5, 2.0, 3.25, 4.0, 6.5, 8.0]
    Y = [1.0, 7.5, 2.0, 9.0, 4.0, 5.5]

    def curve_file(self, x, y):
        """The metafile of one curve through the sequences x and y."""
        name = "curve%d.met" % Buffers.files
        Buffers.files += 1
        torvex.metafl("GKSV")
        torvex.setfil(name)
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")
        torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)
        torvex.curve(x, y, len(self.X))
        torvex.endgrf()
        torvex.tvxfin()
        return pathlib.Path(name).read_bytes()

    files = 0

    def test_buffers_draw_as_lists(self):
        reference = self.curve_file(self.X, self.Y)
        self.assertGreater(len(reference), 1000)
        ints = [int(v) for v in self.Y]
        int_reference = self.curve_file(self.X, ints)
        forms = [
            ("float32", array.array("f", self.X), array.array("f", self.Y), reference),
            ("float64", array.array("d", self.X), memoryview(array.array("d", self.Y)), reference),
            ("int32", array.array("f", self.X), array.array("i", ints), int_reference),
            ("int64", array.array("f", self.X), array.array("q", ints), int_reference),
            ("bytes", array.array("f", self.X), bytes(ints), int_reference),
            ("strided", memoryview(array.array("d", [v for v in self.X for _ in (0, 1)]))[::2],
             array.array("d", self.Y), reference),
            ("big-endian", big_endian(ctypes.c_float, self.X), big_endian(ctypes.c_int32, ints), int_reference),
            ("counted", Counting("f", self.X), Counting("i", ints), int_reference),
        ]
        Counting.fetched = 0
        for label, x, y, expected in forms:
            with self.subTest(label):
                self.assertEqual(self.curve_file(x, y), expected)
        self.assertEqual(Counting.fetched, 0)   # read from memory, not item by item

    def test_no_call_per_item(self):
        # A buffer is read from its memory: no item is fetched on its own.
        torvex.metafl("GKSV")
        torvex.setfil("items.met")
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")
        expected = [1.0, 1.5, 2.0, 2.0, 2.5, 3.0, 3.0, 3.5, 4.0]
        for code in ("f", "d", "i", "q", "B"):
            with self.subTest(code=code):
                Counting.fetched = 0
                x = Counting(code, [3, 1, 2] * 1000)
                if code in "fd":
                    torvex.sortr1(x, 3000, "A")      # written back item by item
                else:
                    torvex.myline(x, 3000)
                z2 = [0.0] * 9
                torvex.trfmat(Counting(code, [1, 2, 3, 4]), 2, 2, z2, 3, 3)
                self.assertEqual(z2, expected)
                z2 = [0.0] * 9
                torvex.trfmat([Counting(code, [1, 2]), Counting(code, [3, 4])], 2, 2, z2, 3, 3)
                self.assertEqual(z2, expected)
                self.assertEqual(Counting.fetched, 0)
                if code in "fd":
                    self.assertEqual(x.tolist()[2998:], [3, 3])

    def test_refused_values(self):
        cases = [
            (torvex.sortr1, (array.array("q", [1, 2 ** 31]), 2, "A"), "no floatingpoint element in sequence"),
            (torvex.sortr1, (array.array("Q", [2 ** 32, 1]), 2, "A"), "no floatingpoint element in sequence"),
            (torvex.myline, (array.array("f", [1.0, 2.0]), 2), "no integer element in sequence"),
            (torvex.myline, (array.array("I", [1, 2 ** 31]), 2), "no integer element in sequence"),
            (torvex.myline, (array.array("q", [-2 ** 31 - 1]), 1), "no integer element in sequence"),
            (torvex.curve, (array.array("f", [1.0]), array.array("f", [1.0, 2.0]), 2),
             "curve(): argument 'x' has 1 item, 2 needed"),
        ]
        for method, args, text in cases:
            with self.subTest(method=method.__name__, args=args):
                self.assertRefused(ValueError, text, method, *args)
        # Only the counted values are read.
        self.assertIsNone(torvex.myline(array.array("q", [1, 2 ** 40]), 1))
        self.assertIsNone(torvex.myline(array.array("d", []), 0))

    def test_buffers_of_other_dimensions(self):
        # A two-dimensional buffer is a matrix, not a sequence of values.
        grid = memoryview(array.array("f", [1, 2, 3, 4, 5, 6])).cast("B").cast("f", (2, 3))
        self.assertRefused(ValueError, "sequence error", torvex.sortr1, grid, 2, "A")
        z2 = [0.0] * 6
        torvex.trfmat(grid, 2, 3, z2, 2, 3)
        self.assertEqual(z2, [1.0, 2.0, 3.0, 4.0, 5.0, 6.0])
        self.assertRefused(ValueError, "trfmat(): argument 'z1' has shape (2, 3), expected shape (3, 2) "
                           "(pass its transpose)", torvex.trfmat, grid, 3, 2, z2, 2, 3)


@requires("trfmat", "surface", "contour", "conshade", "surshade", "surf3")
class MatrixShapes(ConversionCase, InTempDir):
    """A nested matrix must have the routine's rows: nx rows of ny values
    (more rows are read too), never the other way round."""

    ROWS = [[1, 2, 3], [4, 5, 6]]   # 2 x 3

    def resample(self, z1, nx=2, ny=3):
        z2 = [0.0] * 6
        torvex.trfmat(z1, nx, ny, z2, 2, 3)
        return z2

    def test_matching_forms_agree(self):
        expected = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0]
        grid = memoryview(array.array("f", [1, 2, 3, 4, 5, 6])).cast("B").cast("f", (2, 3))
        for z1 in (self.ROWS, [1, 2, 3, 4, 5, 6], (array.array("f", [1, 2, 3]), (4, 5, 6)),
                   self.ROWS + [[7, 8, 9]], [array.array("d", [1, 2, 3]), memoryview(array.array("i", [4, 5, 6]))],
                   grid, array.array("q", [1, 2, 3, 4, 5, 6, 7])):
            with self.subTest(z1=z1):
                self.assertEqual(self.resample(z1), expected)

    def test_other_shapes_are_refused(self):
        cases = [
            ([[1, 2], [3, 4], [5, 6]], "has shape (3, 2), expected shape (2, 3) (pass its transpose)"),
            ([[1, 2, 3]], "has shape (1, 3), expected shape (2, 3)"),
            ([[1, 2, 3, 4], [5, 6, 7, 8]], "has shape (2, 4), expected shape (2, 3)"),
            ([[1], [2], [3], [4], [5], [6]], "has shape (6, 1), expected shape (2, 3)"),
            ([1, 2, 3, 4, 5], "has 5 values, 6 needed for shape (2, 3)"),
        ]
        for z1, text in cases:
            with self.subTest(z1=z1):
                self.assertRefused(ValueError, "trfmat(): argument 'z1' " + text, self.resample, z1)

    def test_quick_plots_name_the_matrix(self):
        x, y = [1.0, 2.0, 3.0, 4.0], [1.0, 2.0, 3.0]
        by_y = [[xv * yv for xv in x] for yv in y]           # rows along y: len(y) x len(x)
        torvex.metafl("GKSV")
        torvex.setfil("shapes.met")
        for method in (torvex.surface, torvex.surshade, torvex.contour, torvex.conshade, torvex.surf3):
            with self.subTest(method=method.__name__):
                self.assertRefused(ValueError, "%s(): argument 'zmat' has shape (3, 4), expected shape (4, 3) "
                                   "(pass its transpose)" % method.__name__, method, by_y, x, y)
                self.assertEqual(torvex.getlev(), 0)   # nothing opened, nothing drawn

    def test_lengths_that_differ_name_the_argument(self):
        cases = [
            (torvex.curve, ([1, 2, 3], [1, 2], 3), "curve(): argument 'y' has 2 items, 3 needed"),
            (torvex.curve, ([1], [1, 2], 2), "curve(): argument 'x' has 1 item, 2 needed"),
            (torvex.surface, ([1, 2, 3], [1, 2], [1, 2]),
             "surface(): argument 'zmat' has 3 values, 4 needed for shape (2, 2)"),
        ]
        for method, args, text in cases:
            with self.subTest(method=method.__name__, args=args):
                self.assertRefused(ValueError, text, method, *args)


if __name__ == "__main__":
    unittest.main()
