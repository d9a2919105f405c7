"""Reading Hershey .jhf font files and simple geometry on stroke glyphs.

A glyph here is a list of polylines; a polyline is a list of (x, y) points.
Glyph coordinates are in glyph units with y upwards from the baseline and x
to the right from the left edge of the character cell.  The Hershey files
give y downwards with the baseline at y = 9 and the cap height 21 units
above it, and x relative to the character centre with separate left and
right margins; `cell_glyph` converts to our frame.
"""

import math
import os

HERSHEY_DIR = "/usr/share/hershey-fonts"

# Vertical guide lines of the Hershey roman, script and gothic fonts in our
# frame: baseline, x-height, cap height and descender.
BASELINE = 0
X_HEIGHT = 14
CAP_HEIGHT = 21
DESCENDER = -7


class JhfFont:
    """One .jhf file: glyphs for the ASCII codes 32 upwards, in file order."""

    def __init__(self, name, directory=HERSHEY_DIR):
        self.name = name
        path = os.path.join(directory, name + ".jhf")
        self.glyphs = []
        with open(path, encoding="latin-1") as f:
            text = f.read()
        for line in self._records(text):
            count = int(line[5:8])
            body = line[8:]
            if len(body) != 2 * count:
                raise ValueError("%s: bad glyph record %r" % (path, line[:20]))
            left = ord(body[0]) - ord("R")
            right = ord(body[1]) - ord("R")
            strokes, cur = [], []
            for i in range(2, len(body), 2):
                pair = body[i:i + 2]
                if pair == " R":
                    if cur:
                        strokes.append(cur)
                    cur = []
                else:
                    cur.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
            if cur:
                strokes.append(cur)
            self.glyphs.append((left, right, strokes))

    @staticmethod
    def _records(text):
        """Split the file into glyph records; a record may span lines."""
        lines = [l.rstrip("\r") for l in text.split("\n")]
        out, cur, need = [], "", 0
        for l in lines:
            if not cur:
                if not l.strip():
                    continue
                cur = l
                need = 8 + 2 * int(l[5:8])
            else:
                cur += l
            if len(cur) >= need:
                out.append(cur)
                cur = ""
        return out

    def raw(self, code):
        return self.glyphs[code - 32]

    def cell_glyph(self, code):
        """Glyph of an ASCII code in our frame, x measured from the left margin."""
        left, _right, strokes = self.raw(code)
        return [[(x - left, 9 - y) for (x, y) in s] for s in strokes]

    def advance(self, code):
        left, right, _ = self.raw(code)
        return right - left


# ---------------------------------------------------------------------------
# Geometry on glyphs

def bbox(glyph):
    xs = [p[0] for s in glyph for p in s]
    ys = [p[1] for s in glyph for p in s]
    if not xs:
        return (0, 0, 0, 0)
    return (min(xs), min(ys), max(xs), max(ys))


def translate(glyph, dx, dy):
    return [[(x + dx, y + dy) for (x, y) in s] for s in glyph]


def mirror_x(glyph, axis2):
    """Mirror left-right about x = axis2 / 2 (axis2 keeps it integral)."""
    return [[(axis2 - x, y) for (x, y) in s] for s in glyph]


def rotate180(glyph, cx2, cy2):
    """Turn by half a circle about (cx2 / 2, cy2 / 2)."""
    return [[(cx2 - x, cy2 - y) for (x, y) in s] for s in glyph]


def clip(glyph, keep):
    """Keep the parts of the polylines where keep(x, y) >= 0.

    keep must be linear (a half plane); crossing points are rounded to whole
    units.  Pieces shorter than one segment are dropped.
    """
    out = []
    for s in glyph:
        cur = []
        for i, p in enumerate(s):
            inside = keep(*p) >= 0
            if i > 0:
                q = s[i - 1]
                qin = keep(*q) >= 0
                if inside != qin:
                    a, b = keep(*q), keep(*p)
                    t = a / (a - b)
                    c = (int(round(q[0] + t * (p[0] - q[0]))),
                         int(round(q[1] + t * (p[1] - q[1]))))
                    if qin:
                        if not cur or cur[-1] != c:
                            cur.append(c)
                        if len(cur) >= 2:
                            out.append(cur)
                        cur = []
                    else:
                        cur = [c]
            if inside:
                if not cur or cur[-1] != p:
                    cur.append(p)
        if len(cur) >= 2:
            out.append(cur)
    return out


def drop_strokes(glyph, pred):
    """Remove whole polylines for which pred(polyline) is true."""
    return [s for s in glyph if not pred(s)]


def rdp(points, tol):
    """Douglas-Peucker simplification keeping the end points."""
    if len(points) < 3 or tol <= 0:
        return remove_collinear(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        if b <= a + 1:
            continue
        ax, ay = points[a]
        bx, by = points[b]
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy)
        best, bi = -1.0, -1
        for i in range(a + 1, b):
            px, py = points[i]
            if norm == 0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dx * (py - ay) - dy * (px - ax)) / norm
            if d > best:
                best, bi = d, i
        if best > tol:
            keep[bi] = True
            stack.append((a, bi))
            stack.append((bi, b))
    return [p for p, k in zip(points, keep) if k]


def remove_collinear(points):
    """Drop repeated points and interior points on a straight continuation."""
    q = []
    for p in points:
        if not q or q[-1] != p:
            q.append(p)
    i = 1
    while i < len(q) - 1:
        a, b, c = q[i - 1], q[i], q[i + 1]
        cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        dot = (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1])
        if cross == 0 and dot > 0:
            del q[i]
        else:
            i += 1
    return q


def simplify(glyph, tol):
    out = []
    for s in glyph:
        q = rdp(s, tol)
        if len(q) >= 2 or (len(q) == 1 and len(s) == 1):
            out.append(q)
    return out
