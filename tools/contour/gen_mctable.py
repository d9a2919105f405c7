#!/usr/bin/env python3
"""Writes the isosurface configuration table lib/contour/mctable.cpp.

A cube's case index has bit c set when corner c lies below the level;
indices above 127 use the row of 255 - index. Each row holds the class of
the configuration (the 15 basic configurations: the 256 corner patterns
reduced by rotation and complement) and up to four triangles as triples of
edge numbers 1-12. The surface of a row separates the smaller of the two
corner sets (the corners of the index when both hold four): on a face
where two of its corners lie diagonally they are cut off one by one. Each
closed ring of edge crossings is split into triangles as a fan. A few rows
are fixed as given below; the generator checks that they cover the same
edges as its own triangulation.

Usage: gen_mctable.py [output]   (standard output without an argument)
"""

import sys

# Corners: 0 (0,0,0) 1 (1,0,0) 2 (1,1,0) 3 (0,1,0), 4-7 the same at z = 1.
CORNERS = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
# Edges 1-12 as corner pairs, the lower-numbered corner first.
EDGES = {1: (0, 1), 2: (1, 2), 3: (2, 3), 4: (0, 3), 5: (4, 5), 6: (5, 6), 7: (6, 7), 8: (4, 7),
         9: (0, 4), 10: (1, 5), 11: (2, 6), 12: (3, 7)}
# Faces as corner rings.
FACES = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
# Representatives of the classes 0-14 (corners below the level).
CLASSES = [(), (0,), (0, 1), (0, 2), (0, 6), (0, 1, 2), (0, 1, 6), (1, 3, 6), (0, 1, 2, 3),
           (0, 1, 3, 4), (0, 1, 6, 7), (0, 1, 2, 4), (0, 1, 2, 7), (1, 3, 4, 6), (0, 1, 3, 5)]
NTRRAY = [0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4]
# Rows fixed as given.
GIVEN = {
    1: [(1, 4, 9)],
    3: [(4, 2, 10), (10, 4, 9)],
    5: [(1, 4, 9), (2, 3, 11)],
    7: [(4, 3, 9), (9, 10, 11), (11, 9, 3)],
    15: [(9, 10, 11), (11, 12, 9)],
    23: [(3, 4, 8), (8, 3, 10), (10, 8, 5), (10, 11, 3)],
    90: [(1, 4, 9), (2, 3, 11), (5, 6, 10), (7, 8, 12)],
    127: [(7, 8, 12)],
}


def edge_of(a, b):
    for e, (p, q) in EDGES.items():
        if {p, q} == {a, b}:
            return e
    raise ValueError((a, b))


def rotations():
    """The 24 rotations of the cube as corner permutations."""
    index = {c: i for i, c in enumerate(CORNERS)}

    def perm(f):
        return tuple(index[f(*c)] for c in CORNERS)

    gens = [perm(lambda x, y, z: (x, 1 - z, y)), perm(lambda x, y, z: (z, y, 1 - x)),
            perm(lambda x, y, z: (1 - y, x, z))]
    group = {tuple(range(8))}
    frontier = list(group)
    while frontier:
        p = frontier.pop()
        for g in gens:
            q = tuple(g[p[i]] for i in range(8))
            if q not in group:
                group.add(q)
                frontier.append(q)
    assert len(group) == 24
    return group


def mask(corners):
    return sum(1 << c for c in corners)


def orbit(m, rots):
    out = set()
    for r in rots:
        for mm in (m, 255 - m):
            out.add(sum(1 << r[c] for c in range(8) if mm >> c & 1))
    return out


def triangulate(case):
    """Fan triangles of the rings around the separated corners of a case."""
    below = {c for c in range(8) if case >> c & 1}
    sep = below if len(below) <= 4 else set(range(8)) - below
    crossing = {e for e, (p, q) in EDGES.items() if (p in sep) != (q in sep)}
    links = {e: [] for e in crossing}
    for f in FACES:
        ring = [edge_of(f[i], f[(i + 1) % 4]) for i in range(4)]
        on = [e for e in ring if e in crossing]
        if len(on) == 2:
            pairs = [(on[0], on[1])]
        elif len(on) == 4:
            # Two separated corners on a diagonal: each is cut off alone.
            pairs = []
            for i in range(4):
                if f[i] in sep:
                    pairs.append((ring[(i - 1) % 4], ring[i]))
        else:
            pairs = []
        for a, b in pairs:
            links[a].append(b)
            links[b].append(a)
    triangles, seen = [], set()
    for start in sorted(crossing):
        if start in seen:
            continue
        ring, prev, cur = [start], None, start
        seen.add(start)
        while True:
            nxt = [e for e in links[cur] if e != prev]
            nxt = min(nxt) if prev is None else nxt[0]
            if nxt == start:
                break
            ring.append(nxt)
            seen.add(nxt)
            prev, cur = cur, nxt
        for i in range(1, len(ring) - 1):
            triangles.append((ring[0], ring[i], ring[i + 1]))
    return triangles


def build():
    rots = rotations()
    orbits = [orbit(mask(rep), rots) for rep in CLASSES]
    assert all(not (a & b) for i, a in enumerate(orbits) for b in orbits[i + 1:]), "classes overlap"
    assert set().union(*orbits) == set(range(256)), "classes do not cover all cases"
    rows = []
    for case in range(128):
        cls = next(k for k, o in enumerate(orbits) if case in o)
        tris = triangulate(case)
        if case in GIVEN:
            given = GIVEN[case]
            assert len(given) == len(tris), case
            assert {e for t in given for e in t} == {e for t in tris for e in t}, case
            tris = given
        assert len(tris) == NTRRAY[cls], (case, cls, tris)
        rows.append((cls, tris))
    return rows


def main():
    rows = build()
    out = ["// Isosurface configuration table, written by tools/contour/gen_mctable.py;",
           "// do not edit. Row = case index 0-127 (bit c set: corner c below the level),",
           "// byte 0 the class, bytes 1-12 up to four triangles as edge triples.",
           '#include "contour/contour.h"', "",
           "const uint8_t ntrray[15] = {" + ", ".join(map(str, NTRRAY)) + "};", "",
           "const uint8_t itrray[128][13] = {"]
    for case, (cls, tris) in enumerate(rows):
        vals = [cls] + [e for t in tris for e in t]
        vals += [0] * (13 - len(vals))
        out.append("    {" + ", ".join(f"{v:2d}" for v in vals) + f"}}, // {case}")
    out.append("};")
    text = "\n".join(out) + "\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="ascii") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
