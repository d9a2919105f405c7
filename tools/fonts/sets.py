"""The glyph sets of the stroke tables, taken from the Hershey fonts.

Every table is described by `bases` (glyphs taken from a Hershey file, which
the fitting may simplify and join) and `entries`, one per glyph record in
record order: a key of bases, a function building a glyph from the processed
bases (accented and composed letters), or None for an empty record.

Character layout of the tables (glyph index = code - 31, records from index 2):
- roman tables of 101 records: codes 33..126 (ASCII), then 127..133:
  Ä Ö Ü ä ö ü ß;
- complex roman: codes 33..240, the accented letters of the internal coding
  built from the base letter and accent strokes;
- greek, math and gothic italic (52 records): capitals on A..Z (records 1..26)
  and small letters on a..z (records 27..52);
- script and gothic script (59 records): A..Z, a..z, then Ä Ö Ü ä ö ü ß;
- complex italic (29 records): a..z, then ä ö ü;
- cyrillic (66 records): codes $ % & < = > (records 1..6), A..^ (7..36) and
  a..~ (37..66);
- gothic roman (94 records): codes 33..126.
"""

from hershey import (bbox, translate, mirror_x, rotate180, clip,
                     drop_strokes, X_HEIGHT, CAP_HEIGHT)

# Internal codes 127..240 and how each letter is made: (base, accent) where
# the base is a character of the same table; special letters are built by
# name.
ACCENTED = [
    ("Ä", "A", "diaeresis"), ("Ö", "O", "diaeresis"), ("Ü", "U", "diaeresis"),
    ("ä", "a", "diaeresis"), ("ö", "o", "diaeresis"), ("ü", "u", "diaeresis"),
    ("ß", None, "sharp_s"),
    ("Å", "A", "ring"), ("Ø", "O", "slash"), ("Æ", None, "AE"),
    ("å", "a", "ring"), ("ø", "o", "slash"), ("æ", None, "ae"),
    ("Ñ", "N", "tilde"), ("ñ", "n", "tilde"), ("Ç", "C", "cedilla"),
    ("ç", "c", "cedilla"), ("Ë", "E", "diaeresis"), ("Ï", "I", "diaeresis"),
    ("ë", "e", "diaeresis"), ("ï", "ı", "diaeresis"),
    ("Á", "A", "acute"), ("É", "E", "acute"), ("Í", "I", "acute"),
    ("Ó", "O", "acute"), ("Ú", "U", "acute"),
    ("á", "a", "acute"), ("é", "e", "acute"), ("í", "ı", "acute"),
    ("ó", "o", "acute"), ("ú", "u", "acute"),
    ("À", "A", "grave"), ("È", "E", "grave"), ("Ì", "I", "grave"),
    ("Ò", "O", "grave"), ("Ù", "U", "grave"),
    ("à", "a", "grave"), ("è", "e", "grave"), ("ì", "ı", "grave"),
    ("ò", "o", "grave"), ("ù", "u", "grave"),
    ("Â", "A", "circumflex"), ("Ê", "E", "circumflex"), ("Î", "I", "circumflex"),
    ("Ô", "O", "circumflex"), ("Û", "U", "circumflex"),
    ("â", "a", "circumflex"), ("ê", "e", "circumflex"), ("î", "ı", "circumflex"),
    ("ô", "o", "circumflex"), ("û", "u", "circumflex"),
    ("Ã", "A", "tilde"), ("ã", "a", "tilde"), ("Õ", "O", "tilde"),
    ("õ", "o", "tilde"), ("Ý", "Y", "acute"), ("ý", "y", "acute"),
    ("ÿ", "y", "diaeresis"), ("¡", "!", "turned"), ("¿", "?", "turned"),
    ("Ð", "D", "bar"), ("ð", "d", "bar"), ("Þ", None, "Thorn"),
    ("þ", None, "thorn"),
    ("Ą", "A", "ogonek"), ("Ł", "L", "stroke"), ("Ľ", "L", "apostrophe"),
    ("Ś", "S", "acute"), ("Š", "S", "caron"), ("Ş", "S", "cedilla"),
    ("Ť", "T", "caron"), ("Ź", "Z", "acute"), ("Ž", "Z", "caron"),
    ("Ż", "Z", "dot"),
    ("ą", "a", "ogonek"), ("ł", "l", "stroke"), ("ľ", "l", "apostrophe"),
    ("ś", "s", "acute"), ("š", "s", "caron"), ("ş", "s", "cedilla"),
    ("ť", "t", "apostrophe"), ("ź", "z", "acute"), ("ž", "z", "caron"),
    ("ż", "z", "dot"),
    ("Ŕ", "R", "acute"), ("Ă", "A", "breve"), ("Ĺ", "L", "acute"),
    ("Ć", "C", "acute"), ("Č", "C", "caron"), ("Ę", "E", "ogonek"),
    ("Ě", "E", "caron"), ("Ď", "D", "caron"), ("Ń", "N", "acute"),
    ("Ň", "N", "caron"), ("Ő", "O", "double_acute"), ("Ř", "R", "caron"),
    ("Ů", "U", "ring"), ("Ű", "U", "double_acute"), ("Ţ", "T", "cedilla"),
    ("ŕ", "r", "acute"), ("ă", "a", "breve"), ("ĺ", "l", "acute"),
    ("ć", "c", "acute"), ("č", "c", "caron"), ("ę", "e", "ogonek"),
    ("ě", "e", "caron"), ("ď", "d", "apostrophe"), ("ń", "n", "acute"),
    ("ň", "n", "caron"), ("ő", "o", "double_acute"), ("ř", "r", "caron"),
    ("ů", "u", "ring"), ("ű", "u", "double_acute"), ("ţ", "t", "cedilla"),
]
assert len(ACCENTED) == 240 - 126

# Accent strokes, bottom centre at (0, 0).
ACCENT_SHAPES = {
    "acute": [[(-2, 0), (2, 4)]],
    "grave": [[(2, 0), (-2, 4)]],
    "circumflex": [[(-4, 0), (0, 4), (4, 0)]],
    "caron": [[(-4, 4), (0, 0), (4, 4)]],
    "breve": [[(-4, 4), (-3, 2), (-1, 0), (1, 0), (3, 2), (4, 4)]],
    "tilde": [[(-5, 0), (-4, 2), (-2, 3), (2, 0), (4, 1), (5, 3)]],
    "ring": [[(-1, 0), (1, 0), (2, 1), (2, 3), (1, 4), (-1, 4), (-2, 3), (-2, 1), (-1, 0)]],
    "double_acute": [[(-4, 0), (-1, 4)], [(1, 0), (4, 4)]],
}
# Cedilla and ogonek hang from the baseline, top at (0, 0).
CEDILLA = [[(0, 0), (-1, -2), (1, -2), (2, -3), (2, -5), (1, -6), (-2, -6)]]
OGONEK = [[(0, 0), (-2, -2), (-2, -4), (-1, -5), (1, -5)]]


def _centre_x(g):
    b = bbox(g)
    return (b[0] + b[2]) // 2


def _stem_x(g, prefer="left"):
    """x of the longest vertical segment (the stem of D, L, P, d, l ...)."""
    best = None
    for s in g:
        for a, b in zip(s, s[1:]):
            if a[0] == b[0]:
                length = abs(a[1] - b[1])
                key = (length, -a[0] if prefer == "left" else a[0])
                if best is None or key > best[0]:
                    best = (key, a[0])
    if best is None:
        return _centre_x(g)
    return best[1]


def _dot_shape(period):
    """The period of the font, centred on x = 0 with its bottom at y = 0."""
    b = bbox(period)
    return translate(period, -((b[0] + b[2]) // 2), -b[1])


class Accents:
    """Builds accented and composed letters from processed base glyphs."""

    def __init__(self, dot_key=".", apostrophe_key="'", sharp_s=None):
        self.dot_key = dot_key
        self.apostrophe_key = apostrophe_key
        self.sharp_s = sharp_s          # function(processed) -> glyph

    def dotless_i(self, p):
        return drop_strokes(p["i"], lambda s: min(q[1] for q in s) >= X_HEIGHT + 2)

    def base(self, p, key):
        if key == "ı":
            return self.dotless_i(p)
        return p[key]

    def build(self, p, base_key, kind):
        if kind == "sharp_s":
            return self.sharp_s(p)
        if kind == "AE":
            a, e = p["A"], p["E"]
            apex = max((q for s in a for q in s), key=lambda q: (q[1], -q[0]))
            left = clip(a, lambda x, y: apex[0] + 1 - x)
            sx = _stem_x(e)
            return left + translate(e, apex[0] - sx, 0)
        if kind == "ae":
            a, e = p["a"], p["e"]
            ba, be = bbox(a), bbox(e)
            return a + translate(e, ba[2] - be[0] - 3, 0)
        if kind == "Thorn":
            pp, ii = p["P"], p["I"]
            sx = _stem_x(pp)
            si = _stem_x(ii)
            bowl = [s for s in pp if not all(q[0] == s[0][0] for q in s)
                    and max(q[1] for q in s) > 2]
            return translate(ii, sx - si, 0) + translate(bowl, 0, -4)
        if kind == "thorn":
            pp, ll = p["p"], p["l"]
            sx = _stem_x(pp)
            sl = _stem_x(ll)
            top = clip(ll, lambda x, y: y - (X_HEIGHT - 2))
            return pp + translate(top, sx - sl, 0)
        g = self.base(p, base_key)
        b = bbox(g)
        cx = (b[0] + b[2]) // 2
        top = b[3]
        if kind == "turned":
            return rotate180(g, b[0] + b[2], X_HEIGHT)
        if kind == "diaeresis":
            dot = _dot_shape(p[self.dot_key])
            gap = max(3, (b[2] - b[0]) // 4)
            y = top + 3
            return g + translate(dot, cx - gap, y) + translate(dot, cx + gap, y)
        if kind == "dot":
            dot = _dot_shape(p[self.dot_key])
            return g + translate(dot, cx, top + 3)
        if kind in ACCENT_SHAPES:
            return g + translate(ACCENT_SHAPES[kind], cx, top + 2)
        if kind == "cedilla":
            return g + translate(CEDILLA, cx, 0)
        if kind == "ogonek":
            return g + translate(OGONEK, b[2] - 2, 0)
        if kind == "slash":
            return g + [[(b[0] - 1, b[1] - 1), (b[2] + 1, b[3] + 1)]]
        if kind == "bar":
            sx = _stem_x(g, "right" if base_key == "d" else "left")
            y = (b[1] + b[3]) // 2 if base_key == "D" else (X_HEIGHT + b[3] + 1) // 2
            return g + [[(sx - 3, y), (sx + 4, y)]]
        if kind == "stroke":
            sx = _stem_x(g)
            if base_key == "L":
                return g + [[(sx - 3, 7), (sx + 4, 12)]]
            return g + [[(sx - 3, 10), (sx + 3, 14)]]
        if kind == "apostrophe":
            ap = p[self.apostrophe_key]
            ba = bbox(ap)
            x = (b[2] + 1 if base_key != "t" else _stem_x(g) + 3) - ba[0]
            return g + translate(ap, x, max(top, CAP_HEIGHT - 2) - ba[3])
        raise ValueError(kind)

    def entry(self, base_key, kind):
        return lambda p: self.build(p, base_key, kind)


def caret(centre, double=False):
    g = [[(centre - 5, 14), (centre, 19), (centre + 5, 14)]]
    if double:
        g.append([(centre - 5, 13), (centre, 18), (centre + 5, 13)])
    return g


# ---------------------------------------------------------------------------

class StrokeSet:
    def __init__(self, bases, entries):
        self.bases = bases
        self.entries = entries


def _ascii_bases(font, codes):
    return {chr(c): font.cell_glyph(c) for c in codes}


def sharp_s_glyph(beta_font):
    """Sharp s: the greek beta of a companion font, set upright and cut at the
    baseline, its left ink two units from the cell edge."""
    g = beta_font.cell_glyph(ord("b"))
    stem = max(g, key=lambda s: abs(s[0][1] - s[-1][1]))
    (xa, ya), (xb, yb) = stem[0], stem[-1]
    k = (xa - xb) / float(ya - yb)
    g = [[(int(round(x - k * y)), y) for (x, y) in s] for s in g]
    g = clip(g, lambda x, y: y)
    b = bbox(g)
    return translate(g, -b[0] + 2, 0)


def _sharp_s_from_beta(beta_font):
    return lambda p: sharp_s_glyph(beta_font)


def roman_set(font, beta_font, with_accents=False, fix_caret=False,
              caret_double=False):
    """ASCII 33..126 and the German letters (or all accented letters)."""
    bases = _ascii_bases(font, range(33, 127))
    if fix_caret:
        bases["^"] = caret(font.advance(ord("^")) // 2, caret_double)
    acc = Accents(sharp_s=_sharp_s_from_beta(beta_font))
    entries = [chr(c) for c in range(33, 127)]
    n = len(ACCENTED) if with_accents else 7
    for (_ch, base, kind) in ACCENTED[:n]:
        entries.append(acc.entry(base, kind))
    return StrokeSet(bases, entries)


# Greek letters in the order of the Hershey greek files (codes 65.. and 97..)
GREEK_ORDER = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"
# Latin letter -> greek letter, the layout of the common symbol fonts.
# J takes the small theta (drawn as the open theta) and j the second phi;
# V and v have no glyph.
GREEK_MAP_UPPER = dict(zip("ABCDEFGHIKLMNOPQRSTUWXYZ", "ΑΒΧΔΕΦΓΗΙΚΛΜΝΟΠΘΡΣΤΥΩΞΨΖ"))


def greek_set(font):
    bases = {}
    entries = []
    for case, first in (("upper", 65), ("lower", 97)):
        for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
            if letter == "V":
                entries.append(None)
                continue
            if letter == "J":
                code = 97 + GREEK_ORDER.index("Θ") if case == "upper" else 97 + GREEK_ORDER.index("Φ")
            else:
                code = first + GREEK_ORDER.index(GREEK_MAP_UPPER[letter])
            key = "g%d" % code
            bases[key] = font.cell_glyph(code)
            entries.append(key)
    return StrokeSet(bases, entries)


def script_set(font, beta_font):
    bases = _ascii_bases(font, list(range(65, 91)) + list(range(97, 123)) + [46])
    acc = Accents(sharp_s=_sharp_s_from_beta(beta_font))
    entries = [chr(c) for c in range(65, 91)] + [chr(c) for c in range(97, 123)]
    for (_ch, base, kind) in ACCENTED[:7]:
        entries.append(acc.entry(base, kind))
    return StrokeSet(bases, entries)


def gothic_script_set(font):
    """German gothic: letters, umlauts, and sharp s as the long-s-z ligature."""
    bases = _ascii_bases(font, list(range(65, 91)) + list(range(97, 123)) + [46])

    def sharp_s(p):
        s, z = p["s"], p["z"]
        bs, bz = bbox(s), bbox(z)
        return s + translate(z, bs[2] - bz[0] - 2, 0)

    acc = Accents(sharp_s=sharp_s)
    entries = [chr(c) for c in range(65, 91)] + [chr(c) for c in range(97, 123)]
    for (_ch, base, kind) in ACCENTED[:7]:
        entries.append(acc.entry(base, kind))
    return StrokeSet(bases, entries)


def letters_set(font):
    bases = _ascii_bases(font, list(range(65, 91)) + list(range(97, 123)))
    entries = [chr(c) for c in range(65, 91)] + [chr(c) for c in range(97, 123)]
    return StrokeSet(bases, entries)


def italic_set(font):
    """Small letters a..z and ä ö ü."""
    bases = _ascii_bases(font, list(range(97, 123)) + [46])
    acc = Accents()
    entries = [chr(c) for c in range(97, 123)]
    for base in "aou":
        entries.append(acc.entry(base, "diaeresis"))
    return StrokeSet(bases, entries)


# Cyrillic: the Hershey file puts the letters on ASCII codes phonetically.
# Our layout (code: letter):
#   $ Ы  % Ц  & Ё      < ы  = ц  > ё
#   A..Z as the file: А Б Э Д Й Ф Г Ж И Ч К Л М Н О П Ш Р С Т Ю В Щ Х У З
#   [ Е  \ Ъ  ] Я  ^ Ь, and the small letters likewise on a..z { | } ~.
CYRILLIC_SOURCE = {
    # our code -> (file code, extra)
    "$": (36, None), "%": (96, None), "&": (91, "diaeresis"),
    "<": (38, None), "=": (37, None), ">": (123, "diaeresis"),
    "[": (91, None), "\\": (93, None), "]": (94, None), "^": (95, None),
    "{": (123, None), "|": (124, None), "}": (125, None), "~": (126, None),
}


def cyrillic_set(font):
    bases = {}
    codes = ([ord(c) for c in "$%&<=>"] + list(range(65, 95)) + list(range(97, 127)))
    entries = []
    acc = Accents(dot_key="cy.")
    bases["cy."] = font.cell_glyph(46)
    for c in codes:
        ch = chr(c)
        src, extra = CYRILLIC_SOURCE.get(ch, (c, None))
        key = "cy%d" % src
        if key not in bases:
            g = font.cell_glyph(src)
            if src == 69:
                # the file's capital short i lacks its breve: take the small one's
                breve = font.cell_glyph(101)[-1]
                g = g + translate([breve], font.raw(101)[0] - font.raw(69)[0], 7)
            bases[key] = g
        if extra:
            entries.append(acc.entry(key, "diaeresis"))
        else:
            entries.append(key)
    return StrokeSet(bases, entries)


def gothic_roman_set(font):
    bases = _ascii_bases(font, range(33, 127))
    return StrokeSet(bases, [chr(c) for c in range(33, 127)])


# Mathematical symbols on the latin letters, the codes the formula commands
# use (code: symbol):
#   A ℵ  B ≡  C ·  D ×  E ÷  F ±  G ∓  H ≤  I ≠  J ≥  K ⊥  L ∩  M ∪
#   N ⊂  O ⊃  P ∝  Q ∴  R ⊆  S ⊇  T ∥  U ∃  V ∠  W ∈  X ∉  Y ∋  Z -
#   a →  b ↑  c ←  d ↓  e ⇒  f ⇐  g ⇔  h ⊕  i ⊖  j ⊙  k ∀  l ∞  m ∂
#   n ∇  o °  p ∨  q ∧  r ∑  s ∏  t ∼  u -  v ∫  w ∮  x √  y ∅  z ≅
# (Z and u hold no symbol.)  Symbols the Hershey mathematical font has are
# taken as they are; the others are put together from its glyphs, the upper
# case letters of the same font (∀), the circle and plus markers (⊕ ⊖ ⊙ ∅)
# and the period of the simplex roman (⊙), each only moved, mirrored or
# turned.  Keys name a file and a code in it: ml mathlow, mu mathupp,
# mk markers, rs rowmans ("ml105" is the arrow →).
MATH_LAYOUT = {
    # the glyph as the mathematical font has it
    "A": "ml119", "B": "ml64", "C": "ml36", "D": "ml35", "E": "ml120",
    "F": "ml33", "G": "ml34", "H": "ml38", "I": "ml63", "J": "ml39",
    "K": "ml122", "L": "ml103", "M": "ml101", "N": "ml100", "O": "ml102",
    "P": "ml94", "Q": "ml126", "T": "ml121", "U": "ml118", "V": "ml124",
    "W": "ml104", "a": "ml105", "b": "ml106", "c": "ml107", "d": "ml108",
    "l": "ml95", "m": "ml109", "n": "ml110", "o": "ml96", "r": "ml59",
    "s": "ml58", "t": "ml127", "v": "ml112", "x": "ml98",
}


def math_set(mathlow, mathupp, markers, roman):
    sources = {"ml": mathlow, "mu": mathupp, "mk": markers, "rs": roman}

    def source(key):
        """Glyph of a key "<font><code>", or "<font><code>/<strokes>" for
        some of its polylines (e.g. "ml105/01", the head of the arrow)."""
        name, _, pick = key.partition("/")
        g = sources[name[:2]].cell_glyph(int(name[2:]))
        return [g[int(k)] for k in pick] if pick else g

    parts = set(MATH_LAYOUT.values()) | {
        "ml61", "ml38/2", "ml63/0", "ml105/01", "ml107/01", "ml86",
        "mu65", "mk65", "mk71", "mk71/1", "rs46"}
    bases = {k: source(k) for k in sorted(parts)}

    def at(p, key, dx=0, dy=0):
        return translate(p[key], dx, dy)

    def circled(p, key, dx, dy):
        return at(p, "mk65", 4, 0) + at(p, key, dx, dy)

    def vee(p):
        return at(p, "ml86", 2, 2)

    build = {
        # ⊆ ⊇: the set raised over the lower bar of ≤
        "R": lambda p: at(p, "ml100", 0, 4) + p["ml38/2"],
        "S": lambda p: at(p, "ml102", 0, 4) + p["ml38/2"],
        # ∉: ∈ struck through with the stroke of ≠
        "X": lambda p: p["ml104"] + at(p, "ml63/0", -1, 0),
        "Y": lambda p: mirror_x(p["ml104"], 24),
        # double arrows: the bars of = ending in the heads of → and ←
        "e": lambda p: at(p, "ml61") + at(p, "ml105/01", 4, 0),
        "f": lambda p: p["ml107/01"] + at(p, "ml61", 4, 0),
        "g": lambda p: p["ml107/01"] + at(p, "ml61", 4, 0) + at(p, "ml105/01", 8, 0),
        "h": lambda p: circled(p, "mk71", 4, 0),
        "i": lambda p: circled(p, "mk71/1", 4, 0),
        "j": lambda p: circled(p, "rs46", 6, 8),
        "k": lambda p: rotate180(p["mu65"], 18, 21),
        "p": vee,
        "q": lambda p: rotate180(vee(p), 20, 18),
        # ∮: the integral through a small circle (the degree sign)
        "w": lambda p: p["ml112"] + at(p, "ml96", 4, -8),
        "y": lambda p: at(p, "mk65", 4, 0) + at(p, "ml63/0", -2, 0),
        "z": lambda p: at(p, "ml127", 0, 6) + at(p, "ml61", 0, -2),
    }
    entries = []
    for ch in [chr(c) for c in range(65, 91)] + [chr(c) for c in range(97, 123)]:
        if ch in MATH_LAYOUT:
            entries.append(MATH_LAYOUT[ch])
        elif ch in build:
            entries.append(build[ch])
        else:
            entries.append(None)
    return StrokeSet(bases, entries)
