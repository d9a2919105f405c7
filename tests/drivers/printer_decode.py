#!/usr/bin/env python3
"""Turns printer data back into bitmaps: HP PCL raster graphics (row and
plane transfers, compression method 1, palette) and Epson ESC/P bit images
(8-pin strips at 1/72 inch pin pitch, paper feeds in 1/216 inch).

Used as a module by the tests, or from the command line:
  printer_decode.py pcl FILE OUT.pbm
  printer_decode.py escp FILE VDPI OUT.pbm
The decoders are strict: bytes they do not understand are errors, so that
a stray or malformed command fails the test that reads the file.
"""
import sys


class DecodeError(Exception):
    pass


class PclPage:
    """A decoded PCL raster: rows[r][p] is plane p of row r as an int whose
    most significant bit (of width bits) is the leftmost pixel."""

    def __init__(self):
        self.width = None       # from ESC*r#S, None when not sent
        self.resolution = None  # from ESC*t#R
        self.planes = 1         # from ESC*r#U
        self.compression = 0    # from ESC*b#M
        self.palette = {}       # index -> (A, B, C)
        self.rows = []
        self.started = False
        self.ended = False
        self.commands = []      # (group, value, letter) in order, for checks
        self.data_width = 0     # widest transfer in bits

    def pixel_width(self):
        return self.width if self.width is not None else self.data_width

    def index(self, col, row):
        """Palette index of a pixel (planes combined, plane 0 the low bit)."""
        planes = self.rows[row]
        w = self.data_width
        idx = 0
        for p, bits in enumerate(planes):
            if (bits >> (w - 1 - col)) & 1:
                idx |= 1 << p
        return idx

    def ink(self):
        """Set of (col, row) of pixels whose index is not 0."""
        w = self.data_width
        out = set()
        for r, planes in enumerate(self.rows):
            combined = 0
            for bits in planes:
                combined |= bits
            c = 0
            while combined:
                if combined & 1:
                    out.add((w - 1 - c, r))
                combined >>= 1
                c += 1
        return out


def _unpack_method1(data):
    if len(data) % 2:
        raise DecodeError("odd length of a method-1 transfer")
    out = bytearray()
    for i in range(0, len(data), 2):
        out += bytes([data[i + 1]]) * (data[i] + 1)
    return bytes(out)


def decode_pcl(data):
    page = PclPage()
    pending = []  # plane transfers of the row in progress
    i = 0
    n = len(data)
    while i < n:
        if data[i] != 27:
            raise DecodeError("byte %d outside a command at %d" % (data[i], i))
        if i + 2 >= n:
            raise DecodeError("cut command at %d" % i)
        param, group = chr(data[i + 1]), chr(data[i + 2])
        if param != '*' or not ('a' <= group <= 'z'):
            raise DecodeError("unknown command ESC %s%s at %d" % (param, group, i))
        i += 3
        while True:
            j = i
            while j < n and (chr(data[j]).isdigit() or chr(data[j]) in '+-.'):
                j += 1
            if j >= n:
                raise DecodeError("command without its letter at %d" % i)
            value = int(data[i:j]) if j > i else 0
            letter = chr(data[j])
            i = j + 1
            final = letter.upper()
            page.commands.append((group, value, final))
            if group == 'b' and final in 'WV':
                chunk = bytes(data[i:i + value])
                if len(chunk) != value:
                    raise DecodeError("transfer of %d bytes cut short" % value)
                i += value
                if not page.started:
                    raise DecodeError("raster data before start of raster graphics")
                if page.compression == 1:
                    chunk = _unpack_method1(chunk)
                elif page.compression != 0:
                    raise DecodeError("compression %d" % page.compression)
                pending.append(chunk)
                if final == 'W':
                    width_bytes = max((len(c) for c in pending), default=0)
                    page.data_width = max(page.data_width, 8 * width_bytes)
                    # An empty W after the plane transfers ends the row; a
                    # row of one plane is its W transfer alone.
                    if len(pending) > 1 and len(pending[-1]) == 0:
                        pending.pop()
                    planes = [int.from_bytes(c, 'big') for c in pending[:page.planes]]
                    lens = [len(c) for c in pending[:page.planes]]
                    planes += [0] * (page.planes - len(planes))
                    lens += [0] * (page.planes - len(lens))
                    page.rows.append((planes, lens))
                    pending = []
            elif group == 'r' and final == 'S':
                page.width = value
            elif group == 't' and final == 'R':
                page.resolution = value
            elif group == 'r' and final == 'U':
                page.planes = value
            elif group == 'b' and final == 'M':
                page.compression = value
            elif group == 'r' and final == 'A':
                page.started = True
            elif group == 'r' and final == 'B':
                page.ended = True
            elif group == 'v' and final in 'ABC':
                page._component = getattr(page, '_component', {})
                page._component[final] = value
            elif group == 'v' and final == 'I':
                comp = getattr(page, '_component', {})
                page.palette[value] = (comp.get('A'), comp.get('B'), comp.get('C'))
                page._component = {}
            else:
                raise DecodeError("unknown command ESC*%s%d%s" % (group, value, final))
            if letter.isupper():
                break
    if pending:
        raise DecodeError("row without its end")
    # Align every plane to the widest transfer, so that bit positions agree.
    w = page.data_width
    rows = []
    for planes, lens in page.rows:
        rows.append([bits << (w - 8 * ln) if ln else 0 for bits, ln in zip(planes, lens)])
    page.rows = rows
    page.width = page.width if page.width is not None else w
    return page


class EscpPage:
    """A decoded Epson page: ink is the set of (col, row) dots at the
    device's column resolution and rows of 1/216 inch (pins 3 rows apart);
    rows_per_inch tells how to scale them."""

    def __init__(self):
        self.ink = set()
        self.images = []        # (kind 'L' or 'Z', columns) of each bit image
        self.feeds = 0          # ESC J commands
        self.form_feeds = 0
        self.carriage_returns = 0
        self.position = 0       # paper position in 1/216 inch
        self.width = 0


def decode_escp(data):
    page = EscpPage()
    i = 0
    n = len(data)
    while i < n:
        b = data[i]
        if b == 13:
            page.carriage_returns += 1
            i += 1
        elif b == 12:
            page.form_feeds += 1
            i += 1
        elif b == 27 and i + 1 < n and data[i + 1] in (76, 90):
            if i + 3 >= n:
                raise DecodeError("cut bit-image command at %d" % i)
            cols = data[i + 2] + 256 * data[i + 3]
            body = data[i + 4:i + 4 + cols]
            if len(body) != cols:
                raise DecodeError("bit image of %d columns cut short" % cols)
            page.images.append(('L' if data[i + 1] == 76 else 'Z', cols))
            page.width = max(page.width, cols)
            for c, byte in enumerate(body):
                for pin in range(8):
                    if byte & (0x80 >> pin):
                        page.ink.add((c, page.position + 3 * pin))
            i += 4 + cols
        elif b == 27 and i + 2 < n and data[i + 1] == 74:
            page.feeds += 1
            page.position += data[i + 2]
            i += 3
        else:
            raise DecodeError("unknown byte %d at %d" % (b, i))
    return page


def escp_rows(page, vdpi):
    """The dots of a page in rows of the given vertical resolution."""
    step = 216 // vdpi
    return {(c, r // step) for c, r in page.ink}


def write_pbm(ink, path):
    if not ink:
        width = height = 1
    else:
        width = max(c for c, _ in ink) + 1
        height = max(r for _, r in ink) + 1
    rowbytes = (width + 7) // 8
    buf = bytearray(rowbytes * height)
    for c, r in ink:
        buf[r * rowbytes + c // 8] |= 0x80 >> (c % 8)
    with open(path, 'wb') as f:
        f.write(b'P4\n%d %d\n' % (width, height))
        f.write(bytes(buf))


def read_pbm(path):
    """Set of (col, row) of the black pixels of a PBM file (P1 or P4)."""
    with open(path, 'rb') as f:
        data = f.read()
    tokens = []
    pos = 0
    while len(tokens) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            while data[pos:pos + 1] not in (b'\n', b''):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        tokens.append(data[start:pos])
    magic, width, height = tokens[0], int(tokens[1]), int(tokens[2])
    ink = set()
    if magic == b'P4':
        pos += 1
        rowbytes = (width + 7) // 8
        for r in range(height):
            row = data[pos + r * rowbytes:pos + (r + 1) * rowbytes]
            for c in range(width):
                if row[c // 8] & (0x80 >> (c % 8)):
                    ink.add((c, r))
    elif magic == b'P1':
        bits = [ch for ch in data[pos:] if ch in b'01']
        for k, ch in enumerate(bits[:width * height]):
            if ch == ord('1'):
                ink.add((k % width, k // width))
    else:
        raise DecodeError("not a PBM file")
    return ink


def main(argv):
    if len(argv) >= 4 and argv[1] == 'pcl':
        with open(argv[2], 'rb') as f:
            write_pbm(decode_pcl(f.read()).ink(), argv[3])
        return 0
    if len(argv) >= 5 and argv[1] == 'escp':
        with open(argv[2], 'rb') as f:
            write_pbm(escp_rows(decode_escp(f.read()), int(argv[3])), argv[4])
        return 0
    print(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
