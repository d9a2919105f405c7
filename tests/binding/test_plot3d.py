"""The 3-D box from the module: plane mode switches the level, the grid
and the curve methods take their arguments and sequences."""

import unittest

import torvex

from binding_support import requires, GksvSession


@requires("graf3d", "grfini", "grffin", "grid3d", "curv3d")
class Box3d(GksvSession):
    def setUp(self):
        super().setUp()
        torvex.graf3d(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0)

    def test_plane_mode_switches_the_level(self):
        self.assertEqual(torvex.getlev(), 3)
        torvex.grfini(-1.0, -1.0, -1.0, 1.0, -1.0, -1.0, 1.0, -1.0, 1.0)
        self.assertEqual(torvex.getlev(), 1)
        torvex.grffin()
        self.assertEqual(torvex.getlev(), 3)

    def test_grid_and_curve_take_their_arguments(self):
        torvex.grid3d(2, 2, "ALL")
        self.assertEqual(torvex.getlev(), 3)
        self.assertIsNone(torvex.curv3d([1.0, 5.0, 9.0], (1.0, 5.0, 9.0), [2.0, 4.0, 8.0], 3))
        with self.assertRaises(ValueError):
            torvex.curv3d(1.0, [1.0], [1.0], 1)


if __name__ == "__main__":
    unittest.main()
