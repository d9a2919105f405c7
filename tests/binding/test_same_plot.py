"""A plot made from Python equals, byte for byte, the same plot made from C."""
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

PYTHON_PLOT = r"""
import math, torvex
x = [i * 0.1 for i in range(101)]
y = [2.5 + 2.0 * math.sin(v) for v in x]
torvex.metafl("PDF")
torvex.tvxini()
torvex.errmod("PROT", "OFF")
torvex.height(40)
torvex.messag("Sine curve", 300, 150)
torvex.graf(0.0, 10.0, 0.0, 2.0, 0.0, 5.0, 0.0, 1.0)
torvex.curve(x, y, 101)
torvex.marker(3)
torvex.polcrv("STEP")
torvex.curve(x, y, 21)
torvex.endgrf()
torvex.number(3.14159, 2, 300, 1900)
torvex.tvxfin()
"""


def without_date(data):
    # The creation date is the one part of the file that depends on when it was made.
    return re.sub(rb"/CreationDate \(D:\d+\)", b"/CreationDate (D:0)", data)


class SamePlot(unittest.TestCase):
    def test_python_plot_equals_c_plot(self):
        program = os.environ.get("TORVEX_SAME_PLOT")
        self.assertTrue(program, "TORVEX_SAME_PLOT names the C program")
        with tempfile.TemporaryDirectory() as c_dir, tempfile.TemporaryDirectory() as py_dir:
            subprocess.run([program], cwd=c_dir, check=True, stdout=subprocess.DEVNULL)
            subprocess.run([sys.executable, "-c", PYTHON_PLOT], cwd=py_dir, check=True,
                           stdout=subprocess.DEVNULL)
            with open(os.path.join(c_dir, "torvex.pdf"), "rb") as f:
                c_pdf = f.read()
            with open(os.path.join(py_dir, "torvex.pdf"), "rb") as f:
                py_pdf = f.read()
        self.assertGreater(len(c_pdf), 1000)
        self.assertEqual(without_date(py_pdf), without_date(c_pdf))


if __name__ == "__main__":
    unittest.main()
