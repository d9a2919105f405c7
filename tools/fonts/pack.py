"""Packing glyphs into a coordinate table and a stroke table.

A glyph record is [L, runs...]; a run is N, S (1-based first point) and, when
N < 0, an offset word (low byte dx, high byte dy, in offset units).  Runs may
share points of the coordinate table: a polyline that already occurs in the
table (in either direction, possibly moved) is not stored again but referred
to with an offset.

The tables have fixed sizes.  `fit_stroke_tables` searches the simplification
tolerance and the number of joined polylines so that the natural data fits,
and `pad_words` then fills the remaining points and words with entries that draw
nothing.
"""

import heapq
import math

from hershey import simplify


class Run:
    __slots__ = ("start", "n", "off")

    def __init__(self, start, n, off):
        self.start = start      # 0-based index of the first point
        self.n = n              # number of points
        self.off = off          # (dx, dy) in offset units, or None

    def words(self):
        return 2 if self.off is None else 3


class Pool:
    """A growing coordinate table with look-up of moved point sequences.

    Offsets count offset units: num / den of them make one glyph unit, so
    (2, 1) for the stroke fonts (0.5 glyph units per offset unit) and (1, 2)
    for the outline fonts (2.0 units: only even moves can be expressed).
    """

    def __init__(self, per_unit_num, per_unit_den):
        self.num = per_unit_num
        self.den = per_unit_den
        self.pts = []
        self.by_delta = {}

    def _offset(self, t):
        """Offset units for a move of t glyph units, or None if impossible."""
        v = t * self.num
        if v % self.den:
            return None
        v //= self.den
        if v < -128 or v > 127:
            return None
        return v

    def _index(self, i):
        if i + 1 < len(self.pts):
            a, b = self.pts[i], self.pts[i + 1]
            self.by_delta.setdefault((b[0] - a[0], b[1] - a[1]), []).append(i)

    def find(self, seq, need_zero=False):
        """Find seq (or its reverse) in the table; return (start, seq used, off).

        off is None for a match in place.  Matches in place are preferred.
        """
        best = None
        if len(seq) == 1:
            x, y = seq[0]
            for i, p in enumerate(self.pts):
                if p == (x, y):
                    return (i, seq, None)
            if need_zero or not self.pts:
                return None
            ox, oy = self._offset(x - self.pts[0][0]), self._offset(y - self.pts[0][1])
            if ox is None or oy is None:
                return None
            return (0, seq, (ox, oy))
        n = len(seq)
        for cand in (seq, seq[::-1]):
            key = (cand[1][0] - cand[0][0], cand[1][1] - cand[0][1])
            for i in self.by_delta.get(key, ()):
                if i + n > len(self.pts):
                    continue
                tx = cand[0][0] - self.pts[i][0]
                ty = cand[0][1] - self.pts[i][1]
                ok = True
                for k in range(2, n):
                    p, q = cand[k], self.pts[i + k]
                    if p[0] - q[0] != tx or p[1] - q[1] != ty:
                        ok = False
                        break
                if not ok:
                    continue
                if tx == 0 and ty == 0:
                    return (i, cand, None)
                if need_zero or best is not None:
                    continue
                ox, oy = self._offset(tx), self._offset(ty)
                if ox is None or oy is None:
                    continue
                best = (i, cand, (ox, oy))
        return best

    def add(self, seq):
        start = len(self.pts)
        for p in seq:
            self.pts.append(p)
            self._index(len(self.pts) - 2)
        return start


class Record:
    def __init__(self, runs=None):
        self.runs = runs or []

    def words(self):
        return 1 + sum(r.words() for r in self.runs)


def pack_glyph(pool, glyph, min_offset_len=2):
    """Turn one glyph (list of polylines) into a Record, growing the pool.

    min_offset_len: a moved copy of a stored sequence is used only when the
    sequence has at least this many points; shorter ones are stored again so
    that they need no offset word (fewer words, more points).
    """
    runs = []
    for pl in glyph:
        hit = pool.find(pl, need_zero=len(pl) < min_offset_len)
        if hit is not None:
            i, _cand, off = hit
            runs.append(Run(i, len(pl), off))
            continue
        i = pool.add(pl)
        runs.append(Run(i, len(pl), None))
    return Record(runs)


# ---------------------------------------------------------------------------
# Joining polylines of one glyph to save runs

def _best_join(glyph):
    best = None
    n = len(glyph)
    for i in range(n):
        a = glyph[i]
        for j in range(i + 1, n):
            b = glyph[j]
            for d, kind in ((_dist(a[-1], b[0]), 0), (_dist(a[-1], b[-1]), 1),
                            (_dist(a[0], b[0]), 2), (_dist(a[0], b[-1]), 3)):
                if best is None or d < best[0] - 1e-9:
                    best = (d, i, j, kind)
    return best


def _dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def _apply_join(glyph, i, j, kind):
    a, b = glyph[i], glyph[j]
    if kind == 0:
        c = a + b
    elif kind == 1:
        c = a + b[::-1]
    elif kind == 2:
        c = a[::-1] + b
    else:
        c = b + a
    q = []
    for p in c:
        if not q or q[-1] != p:
            q.append(p)
    out = [s for k, s in enumerate(glyph) if k not in (i, j)]
    out.insert(min(i, j), q)
    return out


def join_glyphs(glyphs, count, dmax):
    """Apply `count` joins, shortest connectors first, over all glyphs.

    glyphs: dict key -> glyph.  A join links the ends of two polylines of the
    same glyph into one polyline (with a connecting segment when the ends do
    not meet).  Connectors longer than dmax are never made.  Returns the new
    dict, the number of joins made and the longest connector.
    """
    out = dict(glyphs)
    heap = []
    order = {k: n for n, k in enumerate(out)}
    for k, g in out.items():
        b = _best_join(g)
        if b is not None and b[0] <= dmax:
            heapq.heappush(heap, (round(b[0], 6), order[k], k))
    made = 0
    longest = 0.0
    while made < count and heap:
        d, _o, k = heapq.heappop(heap)
        g = out[k]
        b = _best_join(g)
        if b is None or b[0] > dmax:
            continue
        if round(b[0], 6) != d:
            heapq.heappush(heap, (round(b[0], 6), order[k], k))
            continue
        out[k] = _apply_join(g, b[1], b[2], b[3])
        made += 1
        longest = max(longest, b[0])
        b = _best_join(out[k])
        if b is not None and b[0] <= dmax:
            heapq.heappush(heap, (round(b[0], 6), order[k], k))
    return out, made, longest


# ---------------------------------------------------------------------------
# Padding to the exact sizes

def pad_words(records, extra, neutral=None):
    """Add `extra` words to the records with runs that draw nothing.

    An added run is a single point, so it only moves the pen: normally the
    first point of the record's first run again (same start, same offset),
    which in an outline glyph adds a zero-length spur at the point where the
    contours are joined.  neutral, when given, is a point index whose stored
    coordinates are at the cell origin; a run on it needs no offset word.
    A single remaining word comes from giving a run without offset a zero
    offset.  Records without runs (empty glyphs) get nothing.
    """
    if extra < 0:
        raise ValueError("too many words")
    cands = [r for r in records if r.runs]
    k = 0
    while extra > 0:
        if not cands:
            raise ValueError("no record can take padding")
        r = cands[k % len(cands)]
        k += 1
        first = r.runs[0]
        options = [Run(first.start, 1, first.off)]
        if neutral is not None:
            options.append(Run(neutral, 1, None))
        if first.off is None:
            options.append(Run(first.start, 1, (0, 0)))
        chosen = None
        for o in options:
            c = o.words()
            if extra - c == 0 or extra - c >= 2:
                chosen = o
                break
        if chosen is not None:
            r.runs.append(chosen)
            extra -= chosen.words()
            continue
        done = False
        for rr in records:
            for run in rr.runs:
                if run.off is None:
                    run.off = (0, 0)
                    done = True
                    break
            if done:
                break
        if not done:
            raise ValueError("cannot add a single word")
        extra -= 1
    return records


def total_words(records):
    return sum(r.words() for r in records)


# ---------------------------------------------------------------------------
# Fitting a set of tables that share one coordinate table

class TablePart:
    """One stroke table of a coordinate table.

    bases: dict key -> glyph, the glyphs that are simplified and joined.
    entries: list (one per record) of a key of bases, a callable taking the
    processed bases and returning a glyph, or None for an empty record.
    words: required stroke-table length.
    """

    def __init__(self, name, bases, entries, words):
        self.name = name
        self.bases = bases
        self.entries = entries
        self.words = words
        self.records = None
        self.joins = 0
        self.glyphs = None


def _build_part(pool, part, tol, joins, dmax, min_offset_len):
    processed = {k: simplify(g, tol) for k, g in part.bases.items()}
    processed, made, longest = join_glyphs(processed, joins, dmax)
    glyphs = []
    for e in part.entries:
        if e is None:
            glyphs.append([])
        elif callable(e):
            glyphs.append(simplify(e(processed), tol))
        else:
            glyphs.append(processed[e])
    records = [pack_glyph(pool, g, min_offset_len) for g in glyphs]
    part.longest = longest
    return records, glyphs, made


def fit_stroke_tables(parts, points, tols, dmax=2.5, min_offset_len=2,
                      per_unit=(2, 1), log=None):
    """Find the smallest tolerance and fewest joins that fit the sizes.

    For every tolerance in turn, each part gets the fewest joins that bring
    its words within its size; the first tolerance whose points fit wins.
    Returns the pool; every part gets records, glyphs and joins.
    """
    for tol in tols:
        pool = Pool(*per_unit)
        ok = True
        for part in parts:
            snapshot = (list(pool.pts), dict((k, list(v)) for k, v in pool.by_delta.items()))
            lo, hi = 0, 0
            recs, glyphs, made = _build_part(pool, part, tol, 0, dmax, min_offset_len)
            if total_words(recs) > part.words:
                # grow the join count until the words fit
                step = 8
                hi = step
                while True:
                    _restore(pool, snapshot)
                    recs, glyphs, made = _build_part(pool, part, tol, hi, dmax, min_offset_len)
                    if total_words(recs) <= part.words:
                        break
                    if made < hi:
                        ok = False
                        break
                    lo = hi
                    hi *= 2
                if not ok:
                    if log:
                        log("  %s: tol %.2f: words do not fit" % (part.name, tol))
                    break
                while hi - lo > 1:
                    mid = (lo + hi) // 2
                    _restore(pool, snapshot)
                    r2, g2, m2 = _build_part(pool, part, tol, mid, dmax, min_offset_len)
                    if total_words(r2) <= part.words:
                        hi = mid
                    else:
                        lo = mid
                _restore(pool, snapshot)
                recs, glyphs, made = _build_part(pool, part, tol, hi, dmax, min_offset_len)
            part.records, part.glyphs, part.joins = recs, glyphs, made
        if not ok:
            continue
        if log:
            log("  tol %.2f: points %d of %d; %s" % (
                tol, len(pool.pts), points,
                ", ".join("%s words %d of %d (%d joins)" % (
                    p.name, total_words(p.records), p.words, p.joins) for p in parts)))
        if len(pool.pts) <= points:
            return pool, tol
    raise ValueError("tables %s do not fit %d points" % ([p.name for p in parts], points))


def _restore(pool, snapshot):
    pool.pts = list(snapshot[0])
    pool.by_delta = dict((k, list(v)) for k, v in snapshot[1].items())


# ---------------------------------------------------------------------------
# Fragment packing for the grid font: every polyline is cut into pieces that
# are looked up among stored fragments, so that a few point sequences serve
# many glyphs.  Every run has an offset word.

class FragmentPool:
    def __init__(self):
        self.blocks = []
        self.index = {}

    @staticmethod
    def key(seq):
        x0, y0 = seq[0]
        return tuple((x - x0, y - y0) for (x, y) in seq)

    def lookup(self, seq):
        """(block, position, points in stored order) or None."""
        for cand in (seq, seq[::-1]):
            hit = self.index.get(self.key(cand))
            if hit is not None:
                return hit[0], hit[1], cand
        return None

    def store(self, seq):
        x0 = min(p[0] for p in seq)
        y0 = min(p[1] for p in seq)
        block = [(x - x0, y - y0) for (x, y) in seq]
        b = len(self.blocks)
        self.blocks.append(block)
        n = len(block)
        for i in range(n):
            for j in range(i + 1, n + 1):
                self.index.setdefault(self.key(block[i:j]), (b, i))
        return b


def segment(pool, pl, mu, whole=False):
    """Cut polyline pl into pieces; returns a list of (piece, hit or None).

    Cost of a piece: mu per run (three words) plus one per point stored anew.
    Consecutive new pieces are never cut apart (that would only cost runs).
    """
    n = len(pl)
    if whole or n == 1:
        return [(pl, pool.lookup(pl))]
    inf = float("inf")
    best = [inf] * n
    back = [None] * n
    best[0] = 0.0
    for j in range(1, n):
        for i in range(j):
            if best[i] == inf:
                continue
            piece = pl[i:j + 1]
            hit = pool.lookup(piece)
            c = best[i] + mu + (0 if hit is not None else len(piece))
            if c < best[j] - 1e-9:
                best[j] = c
                back[j] = (i, hit is not None)
    # walk back, joining neighbouring new pieces
    cuts = []
    j = n - 1
    while j > 0:
        i, found = back[j]
        cuts.append((i, j, found))
        j = i
    cuts.reverse()
    merged = []
    for (i, j, found) in cuts:
        if merged and not found and not merged[-1][2]:
            merged[-1] = (merged[-1][0], j, False)
        else:
            merged.append((i, j, found))
    return [(pl[i:j + 1], pool.lookup(pl[i:j + 1]) if f else None) for (i, j, f) in merged]


def pack_fragments(glyph_lists, mu, order=None, whole_keys=()):
    """Pack several lists of glyphs into one fragment pool.

    glyph_lists: list of lists of glyphs (one list per stroke table).
    order: processing order as (list number, glyph number) pairs; glyphs
    processed early provide the fragments later ones are cut to fit.
    whole_keys: (list number, glyph number) pairs whose polylines are stored
    uncut.  Returns (pool, refs) with refs[list][glyph] = list of pieces
    (block, position, count, (dx, dy) in glyph units).
    """
    pool = FragmentPool()
    refs = [[None] * len(gl) for gl in glyph_lists]
    if order is None:
        order = [(a, b) for a, gl in enumerate(glyph_lists) for b in range(len(gl))]
    for (a, b) in order:
        pieces = []
        for pl in glyph_lists[a][b]:
            for piece, hit in segment(pool, pl, mu, whole=(a, b) in whole_keys):
                if hit is None:
                    blk = pool.store(piece)
                    hit = (blk, 0, piece)
                blk, pos, cand = hit
                stored = pool.blocks[blk][pos]
                pieces.append((blk, pos, len(piece),
                               (cand[0][0] - stored[0], cand[0][1] - stored[1])))
        refs[a][b] = pieces
    return pool, refs
