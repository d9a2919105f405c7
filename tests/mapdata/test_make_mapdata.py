"""The map-file converter without GMT: joining bin pieces, cutting at the
date line, Antarctica's pole points, thinning, and the outline and
shoreline writers read back by hand."""

import os
import struct
import sys
import unittest
from array import array

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "mapdata"))
import make_mapdata as mm  # noqa: E402
import mapformats  # noqa: E402


def piece(level, points):
    return (level, array("d", [p[0] for p in points]), array("d", [p[1] for p in points]))


class Converter(unittest.TestCase):
    def test_pieces_join_into_closed_polygons(self):
        # A square cut into three pieces at bin edges, one across the date
        # line (180 meets -180), and a lake piece that must not join land.
        pieces = [piece(1, [(170, 0), (180, 0)]), piece(2, [(-180, 5), (170, 5)]),
                  piece(1, [(-180, 0), (-170, 0), (-170, 5), (-180, 5)]), piece(1, [(180, 5), (170, 5), (170, 0)])]
        joined = mm.join_pieces(pieces)
        self.assertEqual(len(joined), 2)
        level, lons, lats = joined[0]
        self.assertEqual(level, 1)
        self.assertEqual(mm.point_key(lons[0], lats[0]), mm.point_key(lons[-1], lats[-1]))
        self.assertEqual(len(lons), 7)  # the first point again at the end
        self.assertEqual(joined[1][0], 2)

    def test_date_line(self):
        # A polygon across 180 becomes two parts within -180..180.
        parts = mm.split_dateline([(170, 0), (-170, 0), (-170, 10), (170, 10)])
        self.assertEqual(len(parts), 2)
        for part in parts:
            self.assertTrue(all(-180 <= lon <= 180 for lon, _ in part))
            self.assertAlmostEqual(mm.area([p[0] for p in part], [p[1] for p in part]),
                                   10 * 10 * 0.99619, places=2)
        self.assertEqual(mm.split_dateline([(10, 0), (20, 0), (20, 10)]), [[(10, 0), (20, 0), (20, 10)]])
        # A ring round the pole runs east from -180 to 180 and ends with the
        # two pole points, whichever way it was given.
        ring = [(lon, -70 - (lon % 7)) for lon in range(150, -180, -30)] + \
               [(lon, -70) for lon in range(180, 150, -30)]
        for r in (ring, ring[::-1]):
            self.assertTrue(mm.circles_the_pole(r))
            a = mm.antarctic(r)
            self.assertEqual(a[-2:], [(a[-3][0], -90.0), (a[0][0], -90.0)])
            lons = [p[0] for p in a[:-2]]
            self.assertEqual(lons, sorted(lons))
            self.assertAlmostEqual(lons[-1] - lons[0], 360.0)

    def test_thinning_keeps_the_limit(self):
        circle = [(10 * mm.math.cos(t / 500.0), 10 * mm.math.sin(t / 500.0)) for t in range(3142)]
        for limit in (2000, 100, 10):
            kept = mm.thin(circle, limit, 0.0)
            self.assertLessEqual(len(kept), limit)
            self.assertGreaterEqual(len(kept), 3)

    def test_outline_values(self):
        values = mapformats.outline_values([(3, [(-180, -90), (10.5, 45.25)])])
        self.assertEqual(values[:8], [3000, -1, 0, 0, 190500, 135250, -1, -9000])
        self.assertEqual(len(values) % 20, 0)
        self.assertTrue(all(v == -1000 for v in values[8:]))

    def test_shoreline_polygon(self):
        data = mapformats.shoreline_polygon(7, 2, [(-10, 5), (10, -5)])
        self.assertEqual(len(data), 36 + 16)
        head = struct.unpack(">8i2h", data[:36])
        self.assertEqual(head[:3], (7, 2, 2))
        self.assertEqual(struct.unpack(">4i", data[36:]), (350000000, 5000000, 10000000, -5000000))

    def test_continents(self):
        cases = [((20, 0), 2), ((10, 50), 3), ((100, 40), 5), ((135, -25), 4), ((-100, 40), 6),
                 ((-60, -10), 7), ((0, -75), 1), ((45, 25), 5), ((-80, 9), 6)]
        for (lon, lat), region in cases:
            square = [(lon, lat), (lon + 1, lat), (lon + 1, lat + 1), (lon, lat + 1)]
            self.assertEqual(mm.continent(square, False), region, (lon, lat))


if __name__ == "__main__":
    unittest.main()
