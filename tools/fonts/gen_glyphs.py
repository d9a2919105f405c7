#!/usr/bin/env python3
"""Generate the stroke-font glyph tables lib/text/glyph_tables.{h,cpp}.

The glyphs come from the Hershey fonts (Debian package hershey-fonts-data,
files /usr/share/hershey-fonts/*.jhf), except the small grid font of font 1,
which is drawn in font1.py.  Every table has a fixed number of coordinate
points and stroke words; the generator simplifies, joins and shares point
sequences until the natural data fits, pads the rest with entries that draw
nothing, decodes every table again as the text routines do and checks it,
and writes the C++ source.

Usage: gen_glyphs.py [--hershey DIR] [--out ROOT] [--svg DIR]
  --out   project root to write lib/text/glyph_tables.* into
          (default: two levels above this script)
  --svg   also write an SVG picture of every table into DIR (for looking at)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hershey  # noqa: E402
from hershey import JhfFont  # noqa: E402
import font1  # noqa: E402
import outline  # noqa: E402
import pack  # noqa: E402
from pack import Pool, Run, Record, TablePart  # noqa: E402
import sets  # noqa: E402


def log(msg):
    print(msg, file=sys.stderr)


class Table:
    """A finished table: coordinate points, stroke words and its sizes."""

    def __init__(self, cname, title, form, points, words, glyphs, records,
                 coords=None, strokes=None, shares=None, unit=0.5,
                 buffer_limit=None):
        self.cname = cname
        self.title = title
        self.form = form            # "packed", "separate" or "shared"
        self.points = points
        self.words = words
        self.glyphs = glyphs
        self.records = records
        self.coords = coords        # list of (x, y)
        self.strokes = strokes      # list of int
        self.shares = shares        # Table whose points this one uses
        self.unit = unit            # glyph units per offset unit
        self.buffer_limit = buffer_limit

    def coord_table(self):
        return self.shares.coords if self.shares else self.coords


# ---------------------------------------------------------------------------
# Words of the stroke table

def record_words(rec):
    w = [rec.words()]
    for run in rec.runs:
        if run.off is None:
            w += [run.n, run.start + 1]
        else:
            dx, dy = run.off
            w += [-run.n, run.start + 1, pack_pair(dx, dy)]
    return w


def pack_pair(x, y):
    """Low byte x, high byte y, both signed bytes, as a signed 16-bit word."""
    if not (-128 <= x <= 127 and -128 <= y <= 127):
        raise ValueError("byte pair out of range: %r" % ((x, y),))
    v = (y << 8) | (x & 0xFF)
    return v - 65536 if v >= 32768 else v


def unpack_pair(w):
    x = w & 0xFF
    y = (w >> 8) & 0xFF
    if x >= 128:
        x -= 256
    if y >= 128:
        y -= 256
    return x, y


def finish_strokes(records, words, neutral=None):
    have = pack.total_words(records)
    pack.pad_words(records, words - have, neutral)
    out = []
    for r in records:
        out += record_words(r)
    assert len(out) == words, (len(out), words)
    return out


def pad_points(pts, points):
    if len(pts) > points:
        raise ValueError("%d points for a table of %d" % (len(pts), points))
    # unused entries at the end of the table
    return list(pts) + [(0, 0)] * (points - len(pts))


# ---------------------------------------------------------------------------
# Font 1: the grid font

def build_font1():
    roman = font1.roman_glyphs()
    greek = font1.greek_glyphs()
    lists = [roman, greek]
    a_index = font1.ROMAN_ORDER.index("A")
    rest = [(a, b) for a, gl in enumerate(lists) for b in range(len(gl)) if (a, b) != (0, a_index)]
    rest.sort(key=lambda ab: -max([len(s) for s in lists[ab[0]][ab[1]]] + [0]))
    order = [(0, a_index)] + rest
    mu = 100.0
    while mu > 0.4:
        pool, refs = pack.pack_fragments(lists, mu, order, whole_keys={(0, a_index)})
        words = [sum(1 + 3 * len(r) for r in refs[k]) for k in range(2)]
        npts = sum(len(b) for b in pool.blocks)
        if npts <= 458 and words[0] <= 665 and words[1] <= 390:
            layout = _layout_font1(pool, refs, a_index)
            if layout is not None:
                log("font 1: cut weight %.2f, %d points, words %s" % (mu, npts, words))
                return layout
        mu = round(mu * 0.9, 3) if mu > 8 else round(mu - 0.25, 3)
    raise ValueError("font 1 does not fit")


def _subset_sum(sizes, target):
    """Indices of sizes summing to target exactly, or None."""
    reach = {0: []}
    for i, s in enumerate(sizes):
        for total, idx in list(reach.items()):
            t = total + s
            if t <= target and t not in reach:
                reach[t] = idx + [i]
        if target in reach:
            return reach[target]
    return reach.get(target)


def _layout_font1(pool, refs, a_index):
    """Order the fragments so that the letter A uses points 139 and 10.

    A is drawn by its legs with the cut top (6 points from point 139, moved
    by one unit to the right) and its bar (2 points from point 10, moved to
    x 1, y 4), as the reference record 7, -6, 139, 2, -2, 10, 2050 says.
    """
    a_refs = refs[0][a_index]
    arch_blk, bar_blk = a_refs[0][0], a_refs[1][0]
    if a_refs[0][1] != 0 or a_refs[1][1] != 0 or arch_blk == bar_blk:
        return None
    others = [b for b in range(len(pool.blocks)) if b not in (arch_blk, bar_blk)]
    sizes = [len(pool.blocks[b]) for b in others]
    first = _subset_sum(sizes, 9)
    if first is None:
        return None
    left = [i for i in range(len(others)) if i not in first]
    second = _subset_sum([sizes[i] for i in left], 139 - 12)
    if second is None:
        return None
    second = [left[i] for i in second]
    tail = [i for i in left if i not in second]
    order = [others[i] for i in first] + [bar_blk] + [others[i] for i in second] + \
        [arch_blk] + [others[i] for i in tail]
    starts, pts = {}, []
    for b in order:
        starts[b] = len(pts)
        pts += pool.blocks[b]
    assert starts[bar_blk] == 9 and starts[arch_blk] == 138
    pts = pad_points(pts, 458)
    recs = []
    for k in range(2):
        rr = []
        for pieces in refs[k]:
            runs = [Run(starts[b] + pos, n, (2 * dx, 2 * dy)) for (b, pos, n, (dx, dy)) in pieces]
            rr.append(Record(runs))
        recs.append(rr)
    # a pen move onto the origin of the cell (the arch's first point) draws
    # nothing and needs no offset word
    neutral = starts[arch_blk]
    roman = Table("tvx_roman1", "roman of font 1 (grid font)", "packed", 458, 665, 132, 101,
                  coords=pts, strokes=finish_strokes(recs[0], 665, neutral))
    greek = Table("tvx_greek1", "greek of font 1 (on the roman points)", "shared", 0, 390, 95, 52,
                  strokes=finish_strokes(recs[1], 390, neutral), shares=roman)
    return roman, greek


# ---------------------------------------------------------------------------
# Stroke tables from the Hershey fonts

TOLS = [0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0]


def build_stroke(cname, title, stroke_set, points, words, glyphs, records,
                 companion=None):
    """One packed table, or a roman table with a companion sharing its points.

    companion: (cname, title, set, words, glyphs, records) of a second
    stroke table that uses the same coordinate table.
    """
    parts = [TablePart(cname, stroke_set.bases, stroke_set.entries, words)]
    if companion:
        parts.append(TablePart(companion[0], companion[2].bases, companion[2].entries, companion[3]))
    pool, tol = pack.fit_stroke_tables(parts, points, TOLS, dmax=2.5, log=None)
    for p, r in zip(parts, (records, companion[5] if companion else None)):
        if len(p.records) != r:
            raise ValueError("%s: %d records, want %d" % (p.name, len(p.records), r))
    msg = "%s: tolerance %.1f, %d of %d points" % (cname, tol, len(pool.pts), points)
    for p in parts:
        msg += "; %s %d of %d words, %d joins (longest %.2f)" % (
            p.name, pack.total_words(p.records), p.words, p.joins, p.longest)
    log(msg)
    for pt in pool.pts:
        if not (-128 <= pt[0] <= 127 and -128 <= pt[1] <= 127):
            raise ValueError("%s: point %r does not fit a byte" % (cname, pt))
    coords = pad_points(pool.pts, points)
    main = Table(cname, title, "packed", points, words, glyphs, records,
                 coords=coords, strokes=finish_strokes(parts[0].records, words))
    if not companion:
        return (main,)
    comp = Table(companion[0], companion[1], "shared", 0, companion[3], companion[4],
                 companion[5], strokes=finish_strokes(parts[1].records, companion[3]),
                 shares=main)
    return main, comp


# ---------------------------------------------------------------------------
# Outline tables

# The letter A of font 11: outer contour and counter, in units of 200.
HELVE_A = [
    [(78, 200), (108, 200), (188, 0), (156, 0), (134, 58), (56, 58), (34, 0), (0, 0), (78, 200)],
    [(94, 164), (64, 84), (122, 84), (94, 164)],
]


def build_outline(cname, title, font, beta_font, radius, sx, points, words,
                  buffer_limit, given=None):
    sy = (200 - 2 * radius) / 21.0
    pen = outline.Pen(radius, sx, sy)
    codes = list(range(33, 127))
    shapes = {}
    for c in codes:
        g = font.cell_glyph(c)
        if c == ord("^") and font.name.startswith("rowman"):
            g = sets.caret(font.advance(c) // 2)
        shapes[chr(c)] = outline.outline_of(g, pen)
    shapes["ß"] = outline.outline_of(sets.sharp_s_glyph(beta_font), pen)
    keys = [chr(c) for c in codes] + list("ÄÖÜäöüß")

    def contours_at(tol):
        out = {}
        for k, og in shapes.items():
            cs = og.contours(tol)
            if cs:
                # x from the left edge of the ink
                x0 = min(p[0] for q in cs for p in q)
                cs = [[(x - x0, y) for (x, y) in q] for q in cs]
            out[k] = cs
        if given:
            for k, cs in given.items():
                out[k] = [list(q) for q in cs]
        return out

    def compose(base, dot, lower):
        """Base contours and two dots above them, moved by even units."""
        if not dot:
            return base
        b = _cbox(base)
        d = _cbox(dot)
        cx = (b[0] + b[2]) / 2
        dw = d[2] - d[0]
        gap = max(0.22 * (b[2] - b[0]), 0.8 * dw)
        y = b[3] + (22 if lower else 24) - d[1]
        out = [list(q) for q in base]
        for sign in (-1, 1):
            tx = _even(cx + sign * gap - (d[0] + d[2]) / 2)
            ty = _even(y)
            out += [[(x + tx, yy + ty) for (x, yy) in q] for q in dot]
        return out

    def build(tol):
        cs = contours_at(tol)
        glyph_list = []
        for k in keys:
            if k in "ÄÖÜäöü":
                base = {"Ä": "A", "Ö": "O", "Ü": "U", "ä": "a", "ö": "o", "ü": "u"}[k]
                glyph_list.append(compose(cs[base], cs["."], k.islower()))
            else:
                glyph_list.append(cs[k])
        pool = Pool(1, 2)
        recs = [pack.pack_glyph(pool, g) for g in glyph_list]
        return pool, recs, glyph_list

    def buffer_use(rec):
        return sum(r.n for r in rec.runs) + max(0, len(rec.runs) - 1)

    lo, hi = 0.5, 8.0
    best = None
    # smallest tolerance (by bisection) whose points and buffer use fit
    for _ in range(14):
        mid = (lo + hi) / 2
        pool, recs, gl = build(mid)
        fits = len(pool.pts) <= points and max(buffer_use(r) for r in recs) <= buffer_limit
        if fits:
            best = (mid, pool, recs, gl)
            hi = mid
        else:
            lo = mid
    if best is None:
        raise ValueError("%s does not fit" % cname)
    tol, pool, recs, gl = best
    if len(recs) != 101:
        raise ValueError("%s: %d records" % (cname, len(recs)))
    use = max(buffer_use(r) for r in recs)
    log("%s: tolerance %.2f, %d of %d points, %d of %d words, buffer %d of %d" % (
        cname, tol, len(pool.pts), points, pack.total_words(recs), words, use, buffer_limit))
    for (x, y) in pool.pts:
        if not (-32768 <= x <= 32767 and -32768 <= y <= 32767):
            raise ValueError("coordinate out of range")
    coords = pad_points(pool.pts, points)
    t = Table(cname, title, "separate", points, words, 132, 101, coords=coords,
              strokes=finish_strokes(recs, words), unit=2.0, buffer_limit=buffer_limit)
    return (t,)


def _cbox(cs):
    xs = [p[0] for q in cs for p in q]
    ys = [p[1] for q in cs for p in q]
    return (min(xs), min(ys), max(xs), max(ys))


def _even(v):
    return int(round(v / 2.0)) * 2


# ---------------------------------------------------------------------------
# Decoding check

def decode(table):
    """Decode a table as the text routines do; returns glyphs as point runs.

    Checks that every record length is at least 1, that the records fill the
    stroke table exactly, and that every run lies inside its record and inside
    the coordinate table.
    """
    coords = table.coord_table()
    s = table.strokes
    assert len(s) == table.words, table.cname
    packed = table.form != "separate"
    glyphs = []
    j = 0
    for k in range(table.records):
        L = s[j]
        assert L >= 1, (table.cname, k, L)
        assert j + L <= len(s), (table.cname, k)
        pos = 1
        runs = []
        while pos < L:
            assert pos + 1 < L, (table.cname, k, "run head beyond record")
            n = s[j + pos]
            start = s[j + pos + 1]
            pos += 2
            dx = dy = 0
            if n < 0:
                assert pos < L, (table.cname, k, "offset beyond record")
                dx, dy = unpack_pair(s[j + pos])
                pos += 1
                n = -n
            assert n >= 1, (table.cname, k, "empty run")
            assert 1 <= start and start + n - 1 <= len(coords), (table.cname, k, start, n)
            assert pos <= L
            pts = [(coords[start - 1 + i][0] + dx * table.unit,
                    coords[start - 1 + i][1] + dy * table.unit) for i in range(n)]
            runs.append(pts)
        glyphs.append(runs)
        j += L
    assert j == len(s), (table.cname, j, len(s))
    assert table.records + 1 <= table.glyphs, table.cname
    if packed:
        for (x, y) in coords:
            assert -128 <= x <= 127 and -128 <= y <= 127
    if table.buffer_limit:
        for k, g in enumerate(glyphs):
            use = sum(len(r) for r in g) + max(0, len(g) - 1)
            assert use <= table.buffer_limit, (table.cname, k, use)
    return glyphs


def check_font1_a(roman):
    s = roman.strokes
    j = 0
    for _k in range(ord("A") - 33):
        j += s[j]
    rec = s[j:j + s[j]]
    assert rec == [7, -6, 139, 2, -2, 10, 2050], rec


def check_helve_a(table):
    glyphs = decode(table)
    a = glyphs[ord("A") - 33]
    assert [list(map(lambda p: (int(p[0]), int(p[1])), r)) for r in a] == HELVE_A, a


# ---------------------------------------------------------------------------
# Output

def write_header(path, tables):
    lines = [
        "// Glyph tables of the stroke fonts.",
        "// Generated by tools/fonts/gen_glyphs.py from the Hershey font data",
        "// (see NOTICE); do not edit by hand.",
        "//",
        "// Coordinate tables: packed tables hold one word per point, low byte x and",
        "// high byte y (signed bytes); the outline fonts 11, 12 and 14 have separate",
        "// x and y arrays.  Glyph units: x from the left edge of the cell, y upwards",
        "// from the baseline.  Stroke tables: one record per glyph index from 2 on,",
        "// [L, runs...], a run being N, S (1-based first point) and, when N < 0, an",
        "// offset word (low byte dx, high byte dy) in units of 0.5 glyph units for",
        "// the stroke fonts and 2.0 for the outline fonts.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "// One table as lcsets registers it: lcsets(xtab, ytab, n, strokes, m, glyphs).",
        "// n is the point count (negative for separate x and y arrays, 0 when the",
        "// table uses the coordinate table of slot 1), m the stroke-table length.",
        "struct TvxGlyphTable {",
        "    const int16_t* xtab;     // packed points, or x coordinates",
        "    const int16_t* ytab;     // the same as xtab when packed, or y coordinates",
        "    int n;",
        "    const int16_t* strokes;",
        "    int m;",
        "    int glyphs;              // highest glyph index the slot accepts",
        "    int records;             // glyph records, for indexes 2 .. records + 1",
        "    int packed;              // 1 packed, 0 separate (as registered)",
        "    const char* name;",
        "};",
        "",
    ]
    for t in tables:
        lines.append("// %s" % t.title)
        if t.form == "packed":
            lines.append("extern const int16_t %s_xy[];" % t.cname)
            lines.append("constexpr int %s_points = %d;" % (t.cname, t.points))
        elif t.form == "separate":
            lines.append("extern const int16_t %s_x[];" % t.cname)
            lines.append("extern const int16_t %s_y[];" % t.cname)
            lines.append("constexpr int %s_points = %d;" % (t.cname, t.points))
        lines.append("extern const int16_t %s_strokes[];" % t.cname)
        lines.append("constexpr int %s_words = %d;" % (t.cname, t.words))
        lines.append("constexpr int %s_glyphs = %d;" % (t.cname, t.glyphs))
        lines.append("constexpr int %s_records = %d;" % (t.cname, t.records))
        lines.append("")
    lines.append("// Descriptors, ready for lcsets.")
    for t in tables:
        lines.append("inline constexpr TvxGlyphTable %s_table = {%s};" % (t.cname, _desc(t)))
    lines.append("")
    lines.append("// Every table, in the order above (for tests and listings).")
    lines.append("inline constexpr const TvxGlyphTable* tvx_glyph_tables[] = {")
    for t in tables:
        lines.append("    &%s_table," % t.cname)
    lines.append("};")
    lines.append("constexpr int tvx_glyph_table_count = %d;" % len(tables))
    lines.append("")
    _write(path, lines)


def _desc(t):
    if t.form == "packed":
        return "%s_xy, %s_xy, %d, %s_strokes, %d, %d, %d, 1, \"%s\"" % (
            t.cname, t.cname, t.points, t.cname, t.words, t.glyphs, t.records, t.cname)
    if t.form == "separate":
        return "%s_x, %s_y, %d, %s_strokes, %d, %d, %d, 0, \"%s\"" % (
            t.cname, t.cname, -t.points, t.cname, t.words, t.glyphs, t.records, t.cname)
    return "nullptr, nullptr, 0, %s_strokes, %d, %d, %d, 1, \"%s\"" % (
        t.cname, t.words, t.glyphs, t.records, t.cname)


def _array(lines, name, values, per_line=12):
    lines.append("const int16_t %s[%d] = {" % (name, len(values)))
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    lines.append("};")
    lines.append("")


def write_source(path, tables):
    lines = [
        "// Glyph tables of the stroke fonts.",
        "// Generated by tools/fonts/gen_glyphs.py from the Hershey font data",
        "// (see NOTICE); do not edit by hand.",
        "",
        "#include \"text/glyph_tables.h\"",
        "",
    ]
    for t in tables:
        lines.append("// %s" % t.title)
        if t.form == "packed":
            _array(lines, t.cname + "_xy", [pack_pair(x, y) for (x, y) in t.coords])
        elif t.form == "separate":
            _array(lines, t.cname + "_x", [x for (x, _y) in t.coords])
            _array(lines, t.cname + "_y", [y for (_x, y) in t.coords])
        _array(lines, t.cname + "_strokes", t.strokes)
    _write(path, lines)


def _write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")


def write_svg(path, table, cols=16):
    glyphs = decode(table)
    outline_font = table.form == "separate"
    cell = 260 if outline_font else (9 if table.cname == "tvx_roman1" or table.cname == "tvx_greek1" else 34)
    sc = 40.0 / cell * (1.0 if not outline_font else 1.0)
    w = cols * cell
    rows = (len(glyphs) + cols - 1) // cols
    h = rows * cell * 1.6
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g">'
           % (w * sc, h * sc, w, h),
           '<rect width="100%" height="100%" fill="white"/>']
    for k, g in enumerate(glyphs):
        ox = (k % cols) * cell + cell * 0.05
        oy = (k // cols) * cell * 1.6 + cell * 1.15
        out.append('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#cce" stroke-width="%g"/>'
                   % (ox, oy, ox + cell * 0.9, oy, cell / 200.0))
        if outline_font:
            d = " ".join("M" + " L".join("%g,%g" % (ox + x * 0.75, oy - y * 0.75) for (x, y) in r) + "Z"
                         for r in g)
            out.append('<path d="%s" fill="black" fill-rule="evenodd"/>' % d)
        else:
            for r in g:
                pts = " ".join("%g,%g" % (ox + x, oy - y) for (x, y) in r)
                out.append('<polyline points="%s" fill="none" stroke="black" stroke-width="%g" '
                           'stroke-linecap="round" stroke-linejoin="round"/>' % (pts, cell / 30.0))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out))


# ---------------------------------------------------------------------------

def build_all(hdir):
    F = lambda n: JhfFont(n, hdir)  # noqa: E731
    rowmans, rowmand, rowmant = F("rowmans"), F("rowmand"), F("rowmant")
    timesr, timesi = F("timesr"), F("timesi")
    greeks, greekc = F("greeks"), F("greekc")
    scriptc, cyrillic = F("scriptc"), F("cyrillic")
    mathlow, mathupp, markers = F("mathlow"), F("mathupp"), F("markers")
    gothiceng, gothicita, gothicger = F("gothiceng"), F("gothicita"), F("gothicger")

    tables = []
    tables += build_font1()
    tables += build_stroke(
        "tvx_roman4", "roman of font 4 (simplex roman)",
        sets.roman_set(rowmans, greeks, fix_caret=True), 1113, 493, 132, 101,
        companion=("tvx_greek4", "greek of font 4 (simplex greek on the roman points)",
                   sets.greek_set(greeks), 243, 95, 52))
    tables += build_stroke("tvx_roman5", "roman of font 5 (duplex roman)",
                           sets.roman_set(rowmand, greekc, fix_caret=True, caret_double=True),
                           1369, 696, 132, 101)
    tables += build_stroke("tvx_roman6", "roman of font 6 (triplex roman)",
                           sets.roman_set(rowmant, greekc, fix_caret=True, caret_double=True),
                           1778, 1114, 132, 101)
    tables += build_outline("tvx_roman11", "roman of font 11 (outline sans serif)",
                            rowmans, greeks, 15, 9.0, 3112, 498, 129,
                            given={"A": HELVE_A})
    tables += build_outline("tvx_roman12", "roman of font 12 (outline sans serif, light)",
                            rowmans, greeks, 10, 9.0, 3324, 496, 141)
    tables += build_outline("tvx_roman14", "roman of font 14 (outline serif)",
                            timesr, greekc, 6, 8.95, 4748, 455, 157)
    tables += build_stroke("lcomro", "lcomro: complex roman, codes 33..240",
                           sets.roman_set(timesr, greekc, with_accents=True), 1510, 2155, 209, 208)
    tables += build_stroke("lcomgr", "lcomgr: complex greek",
                           sets.greek_set(greekc), 877, 457, 95, 52)
    tables += build_stroke("lcmath", "lcmath: mathematical symbols",
                           sets.math_set(mathlow, mathupp, markers, rowmans), 380, 341, 95, 52)
    tables += build_stroke("lcomit", "lcomit: complex italic small letters",
                           sets.italic_set(timesi), 411, 277, 102, 29)
    tables += build_stroke("lcomsc", "lcomsc: complex script",
                           sets.script_set(scriptc, greekc), 1119, 510, 102, 59)
    tables += build_stroke("lcomcy", "lcomcy: complex cyrillic",
                           sets.cyrillic_set(cyrillic), 784, 786, 95, 66)
    tables += build_stroke("lgroma", "lgroma: gothic roman (English gothic)",
                           sets.gothic_roman_set(gothiceng), 2355, 1251, 95, 94)
    tables += build_stroke("lgital", "lgital: gothic italic (Italian gothic)",
                           sets.letters_set(gothicita), 1365, 756, 95, 52)
    tables += build_stroke("lgscri", "lgscri: gothic script (German gothic)",
                           sets.gothic_script_set(gothicger), 1922, 960, 102, 59)
    return tables


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--hershey", default=hershey.HERSHEY_DIR)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..")))
    ap.add_argument("--svg", default=None)
    args = ap.parse_args()

    tables = build_all(args.hershey)
    for t in tables:
        decode(t)
    check_font1_a(tables[0])
    check_helve_a(next(t for t in tables if t.cname == "tvx_roman11"))
    write_header(os.path.join(args.out, "lib", "text", "glyph_tables.h"), tables)
    write_source(os.path.join(args.out, "lib", "text", "glyph_tables.cpp"), tables)
    if args.svg:
        os.makedirs(args.svg, exist_ok=True)
        for t in tables:
            write_svg(os.path.join(args.svg, t.cname + ".svg"), t)
    log("wrote %d tables" % len(tables))


if __name__ == "__main__":
    main()
