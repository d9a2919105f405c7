"""Writers of the library's map files.

Outline files (map1.dat to map3.dat): little-endian signed 32-bit integers.
Each polygon is written as its region number times 1000, the polygon
marker -1, and its points as pairs (longitude + 180, latitude + 90) in
thousandths of a degree. A last marker ends the last polygon, -9000 ends the
data, and -1000 (ignored by the reader) fills the last block of 20 values.

Shoreline files (gshhs_[lihf].b): big-endian; each polygon a 36-byte
header (id, number of points, level, west, east, south, north, area as
32-bit integers, then greenwich flag and source as 16-bit integers) and
its points as pairs of 32-bit integers in millionths of a degree,
longitudes 0 to 360.
"""

import struct

BLOCK = 20
MARKER = -1
IGNORED = -1000
END = -9000


def outline_values(polygons):
    """The values of an outline file for polygons [(region, [(lon, lat), ...])]."""
    values = []
    for region, points in polygons:
        values += [region * 1000, MARKER]
        for lon, lat in points:
            values.append(max(0, round((lon + 180.0) * 1000)))
            values.append(max(0, round((lat + 90.0) * 1000)))
    values += [MARKER, END]
    while len(values) % BLOCK:
        values.append(IGNORED)
    return values


def write_outline(path, polygons):
    values = outline_values(polygons)
    with open(path, "wb") as f:
        f.write(struct.pack("<%di" % len(values), *values))


def shoreline_polygon(ident, level, points):
    """One polygon of a shoreline file: header and points (lon, lat) in degrees."""
    micro = [(round((lon % 360.0) * 1e6), round(lat * 1e6)) for lon, lat in points]
    lons = [p[0] for p in micro] or [0]
    lats = [p[1] for p in micro] or [0]
    greenwich = 1 if any(lon < 0 for lon, _ in points) else 0
    head = struct.pack(">8i2h", ident, len(micro), level, min(lons), max(lons), min(lats), max(lats), 0,
                       greenwich, 0)
    body = b"".join(struct.pack(">2i", x, y) for x, y in micro)
    return head + body


def write_shoreline(path, polygons):
    """polygons: [(level, [(lon, lat), ...])]."""
    with open(path, "wb") as f:
        for ident, (level, points) in enumerate(polygons):
            f.write(shoreline_polygon(ident, level, points))
