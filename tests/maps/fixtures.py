"""Writes tiny map files for the outline tests into ROOT/map: outline files
with a few square regions, a shoreline file with a polygon across the date
line and a lake, and a text map file. With "big" the built-in outline file
holds a polygon longer than the shading buffer, and the shoreline file ends
inside a polygon."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "mapdata"))
import mapformats  # noqa: E402


def square(lon, lat, size=10):
    return [(lon, lat), (lon + size, lat), (lon + size, lat + size), (lon, lat + size)]


def main():
    root, variant = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else "plain")
    folder = os.path.join(root, "map")
    os.makedirs(folder, exist_ok=True)
    continents = [(2, square(10, 1)), (3, square(30, 40)), (5, square(100, 40)), (6, square(-100, 40)),
                  (8, square(10, 2, 2))]
    if variant == "big":
        continents.insert(1, (2, [(10 + i * 0.001, 20) for i in range(2001)]))
    mapformats.write_outline(os.path.join(folder, "map1.dat"), continents)
    mapformats.write_outline(os.path.join(folder, "map2.dat"),
                             [(1, square(0, 40)), (12, square(0, 50)), (29, square(10, 50)),
                              (36, square(20, 50)), (44, square(30, 50))])
    mapformats.write_outline(os.path.join(folder, "map3.dat"), [(5, square(-120, 30)), (51, square(-100, 30))])
    shores = [(1, [(170, 10), (175, 12), (-175, 14), (-170, 10), (175, 5)]), (2, square(20, 20))]
    path = os.path.join(folder, "gshhs_l.b")
    mapformats.write_shoreline(path, shores)
    if variant == "big":
        with open(path, "r+b") as f:
            f.truncate(os.path.getsize(path) - 12)
    with open(os.path.join(root, "user.txt"), "w") as f:
        f.write("# a text map\n10 10\n20 10\n20 x10\n20 20\n#\n30 30\n40 40\n")


if __name__ == "__main__":
    main()
