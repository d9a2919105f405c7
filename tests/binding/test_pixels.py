"""Pixel mode from Python: the pixel arrays hold one byte a pixel in image
mode IND and three (red, green, blue) in image mode RGB."""

import os
import tempfile
import unittest

import torvex


class PixelArrays(unittest.TestCase):
    def setUp(self):
        self.old = os.getcwd()
        self.dir = tempfile.TemporaryDirectory()
        os.chdir(self.dir.name)
        torvex.imgfmt("RGB")
        torvex.winsiz(16, 8)
        torvex.metafl("VIRT")
        torvex.tvxini()
        torvex.errmod("PROT", "OFF")

    def tearDown(self):
        torvex.tvxfin()
        os.chdir(self.old)
        self.dir.cleanup()

    def test_rows_and_rectangles_in_both_modes(self):
        torvex.imgini()
        torvex.wpxrow(bytes([3, 4]), 0, 0, 2)
        self.assertEqual(torvex.rpxrow(0, 0, 2), bytes([3, 4]))
        torvex.imgmod("RGB")
        rgb = bytes([10, 20, 30, 40, 50, 60])
        torvex.wpxrow(rgb, 2, 1, 2)
        self.assertEqual(torvex.rpxrow(2, 1, 2), rgb)
        torvex.wpixls(rgb * 2, 0, 3, 2, 2)
        self.assertEqual(torvex.rpixls(0, 3, 2, 2), rgb * 2)
        # A row of n pixels needs 3n bytes in RGB mode.
        with self.assertRaises(MemoryError):
            torvex.wpxrow(bytes(2), 0, 0, 2)
        # The plot start resets the image mode.
        torvex.imgfin()
        torvex.tvxfin()
        torvex.metafl("VIRT")
        torvex.tvxini()
        torvex.errmod("PROT", "OFF")
        torvex.imgini()
        self.assertEqual(len(torvex.rpxrow(0, 0, 4)), 4)
        torvex.imgfin()


if __name__ == "__main__":
    unittest.main()
