"""Sequence conversions of the module: exceptions, texts, accepted items and write-back."""

import unittest

import torvex

from binding_support import Gappy, NoLength, requires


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
            ([1.0], MemoryError, "out of range"),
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
        self.assertRefused(MemoryError, "out of range", torvex.curve, ["a"], [1], 2)

    def test_failed_write_back_is_reported(self):
        with self.assertRaises(TypeError):
            torvex.sortr1((2.0, 1.0), 2, "A")


@requires("myline")
class IntSequences(ConversionCase):
    def test_refused_sequences(self):
        cases = [
            (7, ValueError, "parameter is not a sequence"),
            ([1], MemoryError, "out of range"),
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
            ([[], 5, 6, 7], MemoryError, "out of range"),
            ([1, 2, 3], MemoryError, "out of range"),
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
        self.assertRefused(MemoryError, "out of range", self.resample, [1, 2, 3, 4], 65536, 65536)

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
            ([[[1, 2]]], MemoryError, "out of range"),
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


if __name__ == "__main__":
    unittest.main()
