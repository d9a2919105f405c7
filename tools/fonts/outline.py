"""Filled outline glyphs traced from thick strokes.

A stroke glyph is drawn with a round pen of radius r into a bitmap of one
pixel per outline unit; stroke ends that stop on a guide line (baseline,
x-height, cap height, descender) are cut off flat along that line, as the
stems of a sans-serif face are.  Small holes and specks are removed, the
pixel boundaries are followed into closed contours and the contours are
thinned with Douglas-Peucker.  Every contour is closed: its first point is
repeated at its end.
"""

import math

from hershey import BASELINE, X_HEIGHT, CAP_HEIGHT, DESCENDER

GUIDES = (BASELINE, X_HEIGHT, CAP_HEIGHT, DESCENDER)


class Pen:
    def __init__(self, radius, sx, sy):
        self.r = radius
        self.sx = sx
        self.sy = sy

    def map(self, p):
        return (p[0] * self.sx, self.r + p[1] * self.sy)


def _shapes(glyph, pen):
    """Primitive shapes: ('disc', cx, cy) and ('band', A, B, cutA, cutB)."""
    r = pen.r
    shapes = []
    for s in glyph:
        pts = [pen.map(p) for p in s]
        if len(pts) == 1:
            shapes.append(("disc", pts[0][0], pts[0][1]))
            continue
        n = len(pts)
        for i in range(n - 1):
            a, b = pts[i], pts[i + 1]
            if a == b:
                continue
            cut_a = cut_b = None
            if i == 0 and s[0] != s[-1]:
                cut_a = _cut(s[0], s[1], a, b, r)
            if i == n - 2 and s[0] != s[-1]:
                cut_b = _cut(s[-1], s[-2], b, a, r)
            shapes.append(("band", a, b, cut_a, cut_b))
        for i, p in enumerate(pts):
            end = i in (0, n - 1) and s[0] != s[-1]
            if end:
                sp = s[0] if i == 0 else s[-1]
                sq = s[1] if i == 0 else s[-2]
                q = pts[1] if i == 0 else pts[-2]
                if _cut(sp, sq, p, q, r) is not None:
                    continue
            shapes.append(("disc", p[0], p[1]))
    return shapes


def _cut(send, snext, pend, pnext, r):
    """Flat cut for a stroke end on a guide line: (y of the cut, +1/-1).

    +1 keeps y >= cut (the stroke rises from the line), -1 keeps y <= cut.
    """
    if send[1] not in GUIDES:
        return None
    dx = abs(pnext[0] - pend[0])
    dy = pnext[1] - pend[1]
    if abs(dy) < 0.5 * dx or dy == 0:
        return None
    if dy > 0 and send[1] in (BASELINE, DESCENDER):
        return (pend[1] - r, 1)
    if dy < 0 and send[1] in (X_HEIGHT, CAP_HEIGHT):
        return (pend[1] + r, -1)
    return None


def _lin_interval(a, b, lo, hi):
    """x-interval where lo <= a*x + b <= hi; None if empty, or (x0, x1)."""
    if abs(a) < 1e-12:
        if lo - 1e-9 <= b <= hi + 1e-9:
            return (-math.inf, math.inf)
        return None
    x0 = (lo - b) / a
    x1 = (hi - b) / a
    if x0 > x1:
        x0, x1 = x1, x0
    return (x0, x1)


def _row_interval(shape, y, r):
    if shape[0] == "disc":
        _, cx, cy = shape
        d = y - cy
        if abs(d) > r:
            return None
        h = math.sqrt(r * r - d * d)
        return (cx - h, cx + h)
    _, a, b, cut_a, cut_b = shape
    ux, uy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length
    nx, ny = -uy, ux
    iv = _lin_interval(nx, ny * (y - a[1]) - nx * a[0], -r, r)
    if iv is None:
        return None
    t_lo = -math.inf if cut_a else 0.0
    t_hi = math.inf if cut_b else length
    tv = _lin_interval(ux, uy * (y - a[1]) - ux * a[0], t_lo, t_hi)
    if tv is None:
        return None
    for cut in (cut_a, cut_b):
        if cut is not None:
            cy, sense = cut
            if sense > 0 and y < cy:
                return None
            if sense < 0 and y > cy:
                return None
    x0, x1 = max(iv[0], tv[0]), min(iv[1], tv[1])
    if x0 > x1:
        return None
    return (x0, x1)


def rasterize(glyph, pen):
    """Bitmap of the thick strokes: (rows, x origin, y origin)."""
    shapes = _shapes(glyph, pen)
    r = pen.r
    xs, ys = [], []
    for sh in shapes:
        if sh[0] == "disc":
            xs += [sh[1]]
            ys += [sh[2]]
        else:
            xs += [sh[1][0], sh[2][0]]
            ys += [sh[1][1], sh[2][1]]
            for cut in (sh[3], sh[4]):
                if cut:
                    ys.append(cut[0])
    x0 = int(math.floor(min(xs) - r)) - 2
    x1 = int(math.ceil(max(xs) + r)) + 2
    y0 = int(math.floor(min(ys) - r)) - 2
    y1 = int(math.ceil(max(ys) + r)) + 2
    w = x1 - x0
    rows = []
    # vertical extent of each shape for quick rejection
    ext = []
    for sh in shapes:
        if sh[0] == "disc":
            ext.append((sh[2] - r, sh[2] + r))
        else:
            lo = min(sh[1][1], sh[2][1]) - r
            hi = max(sh[1][1], sh[2][1]) + r
            for cut in (sh[3], sh[4]):
                if cut:
                    lo = min(lo, cut[0])
                    hi = max(hi, cut[0])
            ext.append((lo, hi))
    for iy in range(y0, y1):
        y = iy + 0.5
        row = bytearray(w)
        for sh, (lo, hi) in zip(shapes, ext):
            if y < lo or y > hi:
                continue
            iv = _row_interval(sh, y, r)
            if iv is None:
                continue
            c0 = max(0, int(math.ceil(iv[0] - 0.5)) - x0)
            c1 = min(w - 1, int(math.floor(iv[1] - 0.5)) - x0)
            if c1 >= c0:
                row[c0:c1 + 1] = b"\x01" * (c1 - c0 + 1)
        rows.append(row)
    return rows, x0, y0


def clean(rows, min_hole, min_ink):
    """Fill holes smaller than min_hole pixels, drop specks below min_ink."""
    h = len(rows)
    w = len(rows[0]) if h else 0
    for value, limit in ((0, min_hole), (1, min_ink)):
        seen = [bytearray(w) for _ in range(h)]
        for i in range(h):
            for j in range(w):
                if rows[i][j] != value or seen[i][j]:
                    continue
                comp = []
                border = False
                stack = [(i, j)]
                seen[i][j] = 1
                while stack:
                    a, b = stack.pop()
                    comp.append((a, b))
                    if a in (0, h - 1) or b in (0, w - 1):
                        border = True
                    for (c, d) in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                        if 0 <= c < h and 0 <= d < w and not seen[c][d] and rows[c][d] == value:
                            seen[c][d] = 1
                            stack.append((c, d))
                if value == 0 and not border and len(comp) < limit:
                    for (a, b) in comp:
                        rows[a][b] = 1
                if value == 1 and len(comp) < limit:
                    for (a, b) in comp:
                        rows[a][b] = 0
    return rows


def trace(rows, x0, y0):
    """Closed boundary polygons of the ink, corners only, in outline units."""
    h = len(rows)
    w = len(rows[0]) if h else 0

    def ink(i, j):
        return 0 <= i < h and 0 <= j < w and rows[i][j]

    out_edges = {}
    for i in range(h):
        for j in range(w):
            if not rows[i][j]:
                continue
            x, y = j, i
            if not ink(i - 1, j):
                out_edges.setdefault((x, y), []).append((x + 1, y))
            if not ink(i, j + 1):
                out_edges.setdefault((x + 1, y), []).append((x + 1, y + 1))
            if not ink(i + 1, j):
                out_edges.setdefault((x + 1, y + 1), []).append((x, y + 1))
            if not ink(i, j - 1):
                out_edges.setdefault((x, y + 1), []).append((x, y))
    contours = []
    while out_edges:
        start = min(out_edges)
        loop = [start]
        cur = start
        prev_dir = None
        while True:
            nexts = out_edges[cur]
            nxt = nexts[0]
            if len(nexts) > 1 and prev_dir is not None:
                # a corner touched by two diagonal pixels: turn left
                best = None
                for cand in nexts:
                    d = (cand[0] - cur[0], cand[1] - cur[1])
                    cross = prev_dir[0] * d[1] - prev_dir[1] * d[0]
                    if best is None or cross > best[0]:
                        best = (cross, cand)
                nxt = best[1]
            nexts.remove(nxt)
            if not nexts:
                del out_edges[cur]
            prev_dir = (nxt[0] - cur[0], nxt[1] - cur[1])
            cur = nxt
            if cur == start:
                break
            loop.append(cur)
        pts = [(x + x0, y + y0) for (x, y) in loop]
        contours.append(_corners(pts))
    return contours


def _corners(pts):
    """Drop points on straight runs of a closed pixel boundary."""
    n = len(pts)
    out = []
    for k in range(n):
        a, b, c = pts[k - 1], pts[k], pts[(k + 1) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
            out.append(b)
    return out


def _seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    if l2 == 0:
        return math.hypot(p[0] - a[0], p[1] - a[1])
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def _rdp_open(pts, tol):
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        best, bi = -1.0, -1
        for i in range(a + 1, b):
            d = _seg_dist(pts[i], pts[a], pts[b])
            if d > best:
                best, bi = d, i
        if bi > 0 and best > tol:
            keep[bi] = True
            stack += [(a, bi), (bi, b)]
    return [p for p, k in zip(pts, keep) if k]


def simplify_closed(poly, tol):
    """Douglas-Peucker on a closed polygon (without the repeated point)."""
    n = len(poly)
    if n <= 4:
        return list(poly)
    # split at the lowest-leftmost point and the point farthest from it
    i0 = min(range(n), key=lambda k: (poly[k][1], poly[k][0]))
    ring = poly[i0:] + poly[:i0]
    far = max(range(n), key=lambda k: (ring[k][0] - ring[0][0]) ** 2 + (ring[k][1] - ring[0][1]) ** 2)
    a = _rdp_open(ring[:far + 1], tol)
    b = _rdp_open(ring[far:] + [ring[0]], tol)
    out = a[:-1] + b[:-1]
    if len(out) < 3:
        return list(poly)
    return out


def area(poly):
    s = 0
    n = len(poly)
    for k in range(n):
        x1, y1 = poly[k]
        x2, y2 = poly[(k + 1) % n]
        s += x1 * y2 - x2 * y1
    return s / 2


class OutlineGlyph:
    """Traced contours of one glyph before thinning (open rings)."""

    def __init__(self, rings):
        self.rings = rings

    def contours(self, tol):
        out = []
        for ring in self.rings:
            q = simplify_closed(ring, tol)
            out.append(q + [q[0]])
        return out


def outline_of(glyph, pen, min_hole=None, min_ink=None):
    if not glyph:
        return OutlineGlyph([])
    rows, x0, y0 = rasterize(glyph, pen)
    r = pen.r
    clean(rows, min_hole if min_hole is not None else int(1.5 * r * r),
          min_ink if min_ink is not None else int(r * r))
    rings = trace(rows, x0, y0)
    rings = [q for q in rings if len(q) >= 3]
    return OutlineGlyph(rings)
