#!/usr/bin/env python3
"""Makes the map files of the installation root from Debian's GMT data.

    make_mapdata.py OUTDIR [--only map1,gshhs_l,...]

Coastlines and lakes come from the binned GSHHG shorelines (packages
gmt-gshhg-low, -high and -full), countries and states from the Digital
Chart of the World (gmt-dcw); both are read through Debian's `gmt` program
(`gmt coast -M`). The shorelines arrive cut into the pieces of GMT's bins;
they are joined again into closed polygons, then thinned where a file has a
limit on the points of a polygon. Written into OUTDIR:

  map1.dat    continents and lakes, regions 1 Antarctica, 2 Africa, 3 Europe
              (with the Eurasian mainland), 4 Australia and Oceania, 5 Asia,
              6 North America, 7 South America, 8 lakes; at most 2000 points
              a polygon
  map2.dat    countries of Europe, numbers 1 to 46 (COUNTRIES below); at most
              16000 points a polygon
  map3.dat    states of the United States, numbers 1 to 51 (STATES below); at
              most 25000 points a polygon
  gshhs_l.b, gshhs_i.b, gshhs_h.b, gshhs_f.b
              shorelines of four resolutions, every level; a file whose
              resolution is not installed is left out with a message

The data are under the GNU LGPL 3 or later (see NOTICE).
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mapformats  # noqa: E402

# Country numbers of shdeur. The groups join regions that belong together:
# 15 with 34, 35, 40, 43, 45; 29 with 36, 44; 31 with 33, 37-39, 41, 42, 46.
COUNTRIES = [
    (1, "Albania", ["AL"]), (2, "Andorra", ["AD"]), (3, "Austria", ["AT"]), (4, "Belgium", ["BE"]),
    (5, "Bulgaria", ["BG"]), (6, "Cyprus", ["CY"]), (7, "Czech Republic", ["CZ"]),
    (8, "Denmark", ["DK", "FO"]), (9, "Finland", ["FI", "AX"]), (10, "France", ["FR", "MC"]),
    (11, "Germany", ["DE"]), (12, "Greece", ["GR"]), (13, "Hungary", ["HU"]), (14, "Iceland", ["IS"]),
    (15, "Serbia", ["RS", "XK"]), (16, "Ireland", ["IE"]), (17, "Italy", ["IT", "SM", "VA"]),
    (18, "Liechtenstein", ["LI"]), (19, "Luxembourg", ["LU"]), (20, "Malta", ["MT"]),
    (21, "Netherlands", ["NL"]), (22, "Norway", ["NO", "SJ"]), (23, "Poland", ["PL"]),
    (24, "Portugal", ["PT"]), (25, "Romania", ["RO"]), (26, "Slovakia", ["SK"]), (27, "Spain", ["ES"]),
    (28, "Sweden", ["SE"]), (29, "United Kingdom", ["GB"]), (30, "Switzerland", ["CH"]),
    (31, "Russia", ["RU"]), (32, "Turkey", ["TR"]), (33, "Belarus", ["BY"]), (34, "Croatia", ["HR"]),
    (35, "Slovenia", ["SI"]), (36, "Isle of Man", ["IM"]), (37, "Estonia", ["EE"]), (38, "Latvia", ["LV"]),
    (39, "Lithuania", ["LT"]), (40, "Bosnia and Herzegovina", ["BA"]), (41, "Moldova", ["MD"]),
    (42, "Ukraine", ["UA"]), (43, "North Macedonia", ["MK"]), (44, "Channel Islands", ["GG", "JE"]),
    (45, "Montenegro", ["ME"]), (46, "Georgia", ["GE"]),
]

# State numbers of shdusa: alphabetical by postal code, the District of
# Columbia among them.
STATES = ["AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
          "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV",
          "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"]

SHORE_FILES = [("gshhs_l", "l"), ("gshhs_i", "i"), ("gshhs_h", "h"), ("gshhs_f", "f")]
GSHHG_DIR = "/usr/share/gmt-gshhg"


def gmt_segments(args):
    """Runs gmt with args and yields (header, lons, lats) of each segment of its
    multisegment output, longitudes and latitudes in arrays of doubles."""
    gmt = shutil.which("gmt")
    if gmt is None:
        sys.exit("make_mapdata: the gmt program is missing (Debian package gmt)")
    # gmt runs in a folder of its own, so that its history file is left
    # nowhere.
    work = tempfile.mkdtemp(prefix="make_mapdata.")
    try:
        yield from _gmt_run(gmt, args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def _gmt_run(gmt, args, work):
    proc = subprocess.Popen([gmt] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=work)
    header, xs, ys = None, array("d"), array("d")
    for line in proc.stdout:
        if line.startswith(">"):
            if header is not None and len(xs):
                yield header, xs, ys
            header, xs, ys = line[1:].strip(), array("d"), array("d")
            continue
        parts = line.split()
        if len(parts) >= 2:
            xs.append(float(parts[0]))
            ys.append(float(parts[1]))
    if header is not None and len(xs):
        yield header, xs, ys
    err = proc.stderr.read()
    if proc.wait() != 0:
        sys.exit(f"make_mapdata: gmt {' '.join(args)} failed: {err.strip()}")


def point_key(lon, lat):
    if lon >= 179.99999:
        lon -= 360.0
    return (round(lon * 1000.0), round(lat * 1000.0))


def shorelines(resolution):
    """Closed shoreline polygons [(level, lons, lats)] of one resolution."""
    pieces = []
    for header, xs, ys in gmt_segments(["coast", "-Rd", "-D" + resolution, "-W", "-M"]):
        level = int(header.rsplit(None, 1)[1]) if header.split() else 1
        pieces.append((level, xs, ys))
    return join_pieces(pieces)


def join_pieces(pieces):
    """The pieces [(level, lons, lats)] of GMT's bins joined again end to
    start into polygons of the same level; the date line joins -180 and 180."""
    starts = {}
    for i, (level, xs, ys) in enumerate(pieces):
        starts.setdefault((level, point_key(xs[0], ys[0])), []).append(i)
    used = bytearray(len(pieces))
    out = []
    for i, (level, xs, ys) in enumerate(pieces):
        if used[i]:
            continue
        used[i] = 1
        lons, lats = array("d", xs), array("d", ys)
        first = point_key(xs[0], ys[0])
        while point_key(lons[-1], lats[-1]) != first:
            nxt = [j for j in starts.get((level, point_key(lons[-1], lats[-1])), []) if not used[j]]
            if not nxt:
                break
            j = nxt[0]
            used[j] = 1
            lons.extend(pieces[j][1][1:])
            lats.extend(pieces[j][2][1:])
        out.append((level, lons, lats))
    return out


def area(lons, lats):
    """Area in square degrees, shrunk by the cosine of the mean latitude."""
    n = len(lons)
    s = 0.0
    for i in range(n):
        j = (i + 1) % n
        s += lons[i] * lats[j] - lons[j] * lats[i]
    mean = sum(lats) / n if n else 0.0
    return abs(s) / 2.0 * math.cos(math.radians(mean))


def thin(points, limit, tolerance):
    """Douglas-Peucker thinning of a closed ring to at most limit points: the
    tolerance (degrees) doubles until the ring fits."""
    if len(points) <= 3:
        return points
    tol = tolerance
    while True:
        kept = _douglas_peucker(points, tol) if tol > 0 else points
        if len(kept) <= limit:
            return kept
        tol = tol * 2 if tol > 0 else 0.001


def _douglas_peucker(points, tol):
    n = len(points)
    keep = bytearray(n)
    keep[0] = keep[n - 1] = 1
    # The farthest point from the first splits the ring into two chains.
    x0, y0 = points[0]
    far = max(range(n), key=lambda i: (points[i][0] - x0) ** 2 + (points[i][1] - y0) ** 2)
    keep[far] = 1
    stack = [(0, far), (far, n - 1)]
    while stack:
        a, b = stack.pop()
        if b - a < 2:
            continue
        ax, ay = points[a]
        bx, by = points[b]
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy)
        best, at = -1.0, -1
        for i in range(a + 1, b):
            px, py = points[i]
            d = abs(dy * (px - ax) - dx * (py - ay)) / norm if norm > 0 else math.hypot(px - ax, py - ay)
            if d > best:
                best, at = d, i
        if best > tol:
            keep[at] = 1
            stack.append((a, at))
            stack.append((at, b))
    return [p for p, k in zip(points, keep) if k]


def ring(lons, lats):
    """The points of a polygon without the repeated first point."""
    pts = list(zip(lons, lats))
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    return pts


def continent(pts, largest):
    """Region of map1.dat for a land polygon by its mean point."""
    if largest:
        return 3
    lon = sum(p[0] for p in pts) / len(pts)
    lat = sum(p[1] for p in pts) / len(pts)
    if lat < -60:
        return 1
    if -26 <= lon <= 52 and -40 <= lat < 36 and not (lon > 34 and lat > 12):
        return 2
    if -32 <= lon <= 45 and lat >= 34:
        return 3
    if -92 <= lon <= -30 and lat < 12 and not (lat > 7 and lon < -77):
        return 7
    if lon < -30 and lat >= 7:
        return 6
    if (lon >= 110 and lat <= -10) or (lon >= 130 and lat < 0) or lon < -120 or lon > 160:
        return 4
    return 5


def unwrap(pts):
    """The points with longitudes made continuous: no step of more than 180
    degrees, so a polygon across the date line runs on beyond 180."""
    out = [pts[0]]
    off = 0.0
    for (lon0, _), (lon, lat) in zip(pts, pts[1:]):
        d = lon - lon0
        if d > 180.0:
            off -= 360.0
        elif d < -180.0:
            off += 360.0
        out.append((lon + off, lat))
    return out


def _clip(pts, lo, hi):
    """Sutherland-Hodgman clipping of a polygon to lo <= lon <= hi."""
    for inside, edge in ((lambda p: p[0] >= lo, lo), (lambda p: p[0] <= hi, hi)):
        if not pts:
            break
        out = []
        for a, b in zip(pts, pts[1:] + pts[:1]):
            if inside(b):
                if not inside(a):
                    out.append(_cross(a, b, edge))
                out.append(b)
            elif inside(a):
                out.append(_cross(a, b, edge))
        pts = out
    return pts


def _cross(a, b, lon):
    t = (lon - a[0]) / (b[0] - a[0])
    return (lon, a[1] + t * (b[1] - a[1]))


def split_dateline(pts):
    """A polygon as parts within -180..180: one that crosses the date line
    is cut there and its far part taken back by 360 degrees."""
    u = unwrap(pts)
    lo, hi = min(p[0] for p in u), max(p[0] for p in u)
    if lo >= -180.0 and hi <= 180.0:
        return [u]
    parts = []
    k0, k1 = math.floor((lo + 180.0) / 360.0), math.floor((hi + 180.0) / 360.0)
    for k in range(k0, k1 + 1):
        part = _clip(u, -180.0 + 360.0 * k, 180.0 + 360.0 * k)
        if len(part) >= 3:
            parts.append([(lon - 360.0 * k, lat) for lon, lat in part])
    return parts


def circles_the_pole(pts):
    u = unwrap(pts + pts[:1])
    return abs(u[-1][0] - u[0][0]) > 180.0


def antarctic(pts):
    """Antarctica opened at the date line, running east from the point
    nearest -180 round to 180, closed by two points at the pole that its
    outline leaves out."""
    start = min(range(len(pts)), key=lambda i: pts[i][0])
    r = pts[start:] + pts[:start]
    u = unwrap(r + r[:1])
    if u[-1][0] < u[0][0]:
        r = [r[0]] + r[:0:-1]
        u = unwrap(r + r[:1])
    return u + [(u[-1][0], -90.0), (u[0][0], -90.0)]


def make_map1(outdir):
    polys = shorelines("l")
    land = [(ring(x, y)) for level, x, y in polys if level == 1]
    land = [p for p in land if len(p) >= 3 and area([q[0] for q in p], [q[1] for q in p]) >= 0.05]
    sizes = [area([q[0] for q in p], [q[1] for q in p]) for p in land]
    biggest = sizes.index(max(sizes)) if sizes else -1
    regions = []
    for i, p in enumerate(land):
        r = continent(p, i == biggest)
        if circles_the_pole(p):
            regions.append((r, antarctic(thin(p, 1998, 0.05))))
            continue
        for part in split_dateline(p):
            regions.append((r, thin(part, 2000, 0.05)))
    for level, x, y in polys:
        pts = ring(x, y)
        if level == 2 and len(pts) >= 3 and area(x, y) >= 0.2:
            regions += [(8, thin(part, 2000, 0.05)) for part in split_dateline(pts)]
    regions.sort(key=lambda r: r[0])
    mapformats.write_outline(os.path.join(outdir, "map1.dat"), [(r, clean(p)) for r, p in regions])


def clean(pts):
    """Longitudes within what the outline format holds (lon + 180 >= 0):
    polygons wholly east of 180 are taken back by 360."""
    if pts and min(p[0] for p in pts) > 180.0:
        pts = [(lon - 360.0, lat) for lon, lat in pts]
    return [(max(-180.0, lon), min(90.0, max(-90.0, lat))) for lon, lat in pts]


def dcw_polygons(code, limit):
    out = []
    for _header, xs, ys in gmt_segments(["coast", "-E" + code, "-M"]):
        pts = ring(xs, ys)
        if len(pts) < 3 or area(xs, ys) < 1e-5:
            continue
        out += [clean(thin(part, limit, 0.005)) for part in split_dateline(pts)]
    return out


def make_map2(outdir):
    polys = []
    for number, _name, codes in COUNTRIES:
        for code in codes:
            polys += [(number, p) for p in dcw_polygons(code, 16000)]
    mapformats.write_outline(os.path.join(outdir, "map2.dat"), polys)


def make_map3(outdir):
    polys = []
    for number, code in enumerate(STATES, 1):
        polys += [(number, p) for p in dcw_polygons("US." + code, 25000)]
    mapformats.write_outline(os.path.join(outdir, "map3.dat"), polys)


def make_shoreline(outdir, name, resolution):
    if not os.path.exists(os.path.join(GSHHG_DIR, f"binned_GSHHS_{resolution}.nc")):
        print(f"make_mapdata: {name}.b left out: resolution {resolution} is not installed "
              f"(package gmt-gshhg-{'high' if resolution == 'h' else 'full' if resolution == 'f' else 'low'})")
        return
    path = os.path.join(outdir, name + ".b")
    with open(path + ".tmp", "wb") as f:
        for ident, (level, lons, lats) in enumerate(shorelines(resolution)):
            f.write(mapformats.shoreline_polygon(ident, level, list(zip(lons, lats))))
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("outdir")
    ap.add_argument("--only", help="comma-separated files to make (map1, map2, map3, gshhs_l ...)")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    wanted = set(args.only.split(",")) if args.only else None

    def want(name):
        return wanted is None or name in wanted

    if want("map1"):
        make_map1(args.outdir)
    if want("map2"):
        make_map2(args.outdir)
    if want("map3"):
        make_map3(args.outdir)
    for name, resolution in SHORE_FILES:
        if want(name):
            make_shoreline(args.outdir, name, resolution)


if __name__ == "__main__":
    main()
