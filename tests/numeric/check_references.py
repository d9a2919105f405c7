"""Compares the numeric routines of the library, as the program
numeric_values prints them, with independent computations in numpy and
scipy: not-a-knot interpolating splines, Bezier points, moments, a
histogram of distinct values, bilinear resampling and inverse-distance
gridding."""

import math
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np
from scipy.interpolate import RegularGridInterpolator, make_interp_spline

PROGRAM = None


def run_program():
    with tempfile.TemporaryDirectory() as work:
        out = subprocess.run([PROGRAM], cwd=work, check=True, stdout=subprocess.PIPE,
                             stdin=subprocess.DEVNULL, env=dict(os.environ)).stdout.decode()
    values = {}
    for line in out.splitlines():
        name, _, rest = line.partition(":")
        values[name] = np.array([float(v) for v in rest.split()])
    return values


def not_a_knot(x, order):
    """Knots of the not-a-knot spline of the given order (degree + 1):
    interior knots at data points for even orders, at midpoints for odd."""
    n, k = len(x), order
    if k % 2 == 0:
        inner = [x[i - k // 2] for i in range(k, n)]
    else:
        h = (k - 1) // 2
        inner = [(x[i - h] + x[i - h - 1]) / 2 for i in range(k, n)]
    return np.r_[[x[0]] * k, inner, [x[-1]] * k]


class References(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.v = run_program()

    def test_cubic_spline_is_scipy_not_a_knot(self):
        x, y = self.v["data_x"], self.v["data_y"]
        xs, ys = self.v["cubic_x"], self.v["cubic_y"]
        self.assertEqual(len(xs), 201)
        self.assertEqual((xs[0], ys[0]), (x[0], y[0]))
        self.assertEqual((xs[-1], ys[-1]), (x[-1], y[-1]))
        np.testing.assert_allclose(np.diff(xs[:-1]), (x[-1] - x[0]) / 200, rtol=1e-4)
        ref = make_interp_spline(x, y, k=3, bc_type="not-a-knot")
        np.testing.assert_allclose(ys, ref(xs), atol=2e-4 * np.ptp(y))

    def test_other_orders_interpolate_with_not_a_knot_knots(self):
        x, y = self.v["data_x"], self.v["data_y"]
        for name, degree, points in (("quintic", 5, 150), ("quadratic", 2, 120)):
            xs, ys = self.v[name + "_x"], self.v[name + "_y"]
            self.assertEqual(len(xs), points + 1, name)
            ref = make_interp_spline(x, y, k=degree, t=not_a_knot(list(x), degree + 1))
            np.testing.assert_allclose(ys, ref(xs), atol=5e-4 * np.ptp(y), err_msg=name)
        ref = make_interp_spline(x, y, k=5)  # scipy's own not-a-knot for odd degrees
        np.testing.assert_allclose(self.v["quintic_y"], ref(self.v["quintic_x"]), atol=5e-4 * np.ptp(y))

    def test_parametric_spline_follows_the_chord_length(self):
        px, py = self.v["param_px"], self.v["param_py"]
        t = np.r_[0, np.cumsum(np.hypot(np.diff(px), np.diff(py)))]
        sx, sy = self.v["param_x"], self.v["param_y"]
        self.assertEqual(len(sx), 101)
        tt = np.linspace(t[0], t[-1], 101)
        rx = make_interp_spline(t, px, k=3, bc_type="not-a-knot")(tt)
        ry = make_interp_spline(t, py, k=3, bc_type="not-a-knot")(tt)
        np.testing.assert_allclose(sx[:-1], rx[:-1], atol=1e-3)
        np.testing.assert_allclose(sy[:-1], ry[:-1], atol=1e-3)
        self.assertEqual((sx[-1], sy[-1]), (px[-1], py[-1]))

    def test_bezier_points_are_bernstein_sums(self):
        cx, cy = self.v["bezier_cx"], self.v["bezier_cy"]
        n = len(cx) - 1
        t = np.arange(41) / 40.0
        basis = np.array([math.comb(n, i) * t**i * (1 - t) ** (n - i) for i in range(n + 1)])
        np.testing.assert_allclose(self.v["bezier_x"], cx @ basis, atol=1e-5)
        np.testing.assert_allclose(self.v["bezier_y"], cy @ basis, atol=1e-5)

    def test_moments_and_histogram(self):
        d = self.v["moment_data"].astype(np.float64)
        mean, sd = d.mean(), d.std(ddof=1)
        z = (d - mean) / sd
        expected = [mean, np.abs(d - mean).mean(), d.var(ddof=1), sd, (z**3).mean(), (z**4).mean() - 3]
        np.testing.assert_allclose(self.v["moments"], expected, rtol=1e-6)
        values, counts = np.unique(d.astype(np.float32), return_counts=True)
        np.testing.assert_array_equal(self.v["histog_x"], values)
        np.testing.assert_array_equal(self.v["histog_y"], counts)

    def test_bilinear_resampling(self):
        z = self.v["trfmat_in"].reshape(4, 3)
        grid = RegularGridInterpolator((np.arange(4), np.arange(3)), z)
        u, w = np.meshgrid(np.linspace(0, 3, 7), np.linspace(0, 2, 5), indexing="ij")
        expected = grid(np.stack([u.ravel(), w.ravel()], axis=-1))
        np.testing.assert_allclose(self.v["trfmat_out"], expected, atol=1e-5)

    def test_inverse_distance_gridding(self):
        x, y, z = self.v["getmat_x"], self.v["getmat_y"], self.v["getmat_z"]
        nx = ny = 11
        ix, iy, power, zval = 2, 3, 1.5, -9.0
        num, den, hits = np.zeros((nx, ny)), np.zeros((nx, ny)), np.zeros((nx, ny), dtype=int)
        exact = np.full((nx, ny), np.nan)
        for xp, yp, zp in zip(x, y, z):
            u, v = xp + 1.0, yp + 1.0  # grid positions (1-based) on 0..10 with step 1
            cols = range(max(1, math.trunc(u - ix) + 1), min(nx, math.trunc(u + ix)) + 1)
            rows = range(max(1, math.trunc(v - iy) + 1), min(ny, math.trunc(v + iy)) + 1)
            for i in cols:
                for j in rows:
                    d2 = (i - 1 - xp) ** 2 + (j - 1 - yp) ** 2
                    if d2 == 0:
                        exact[i - 1, j - 1] = zp
                    else:
                        w = 1.0 / math.sqrt(d2) ** power
                        num[i - 1, j - 1] += w * zp
                        den[i - 1, j - 1] += w
                        hits[i - 1, j - 1] += 1
        expected = np.where(hits > 0, num / np.where(den > 0, den, 1), zval)
        expected = np.where(np.isnan(exact), expected, exact)
        got = self.v["getmat"].reshape(nx, ny)
        np.testing.assert_allclose(got, expected, rtol=2e-5, atol=1e-5)
        self.assertEqual(got[1, 1], 3.0)  # the point (1, 1) lies on a node


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
