"""TVXHPJ end to end: printer files decoded back into bitmaps and compared
with hp2xx's own rasterising of the same HPGL, the page layout, colours,
the spill file seen through strace, and failures.

Environment: TVXHPJ (the program), HANDOVER (writes a GKSVEX plot),
TVXDRV (converts it to CGM), TORVEX (installation root)."""
import os
import re
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import printer_decode as pd  # noqa: E402

TVXHPJ = os.environ.get('TVXHPJ', 'tvxhpj')


def hpgl(commands):
    """An HPGL file as the library writes it: " SP1;" on the first line."""
    return ' SP1;\n' + ''.join(c + ';' for c in commands) + '\n'


# A box with its diagonals and a shallow line, 90 by 65 mm.
FIGURE = ['PU400,400', 'PD4000,400', 'PD4000,3000', 'PD400,3000', 'PD400,400',
          'PU800,800', 'PD3600,2600', 'PU3600,800', 'PD800,2600', 'PU1000,2000', 'PD3000,2300']


def slurp(path):
    with open(path, 'rb') as f:
        return f.read()


def normalised(ink):
    x0 = min(c for c, _ in ink)
    y0 = min(r for _, r in ink)
    return {(c - x0, r - y0) for c, r in ink}


def dilate(ink, radius):
    out = set()
    for c, r in ink:
        for i in range(-radius, radius + 1):
            for j in range(-radius, radius + 1):
                out.add((c + i, r + j))
    return out


class Run(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='tvxhpj_')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), 'wb') as f:
            f.write(text.encode() if isinstance(text, str) else text)
        return name

    def run_hpj(self, *args, limit=None, prefix=()):
        def limited():
            if limit is not None:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        env = dict(os.environ)
        if prefix:
            # The leak checker of a sanitized build cannot run under a tracer.
            env['ASAN_OPTIONS'] = env.get('ASAN_OPTIONS', '') + ':detect_leaks=0'
        return subprocess.run(list(prefix) + [TVXHPJ] + list(args), cwd=self.dir, capture_output=True,
                              text=True, preexec_fn=limited, timeout=120, env=env)

    def printer(self, source, device, *options):
        out = 'out_%s.prn' % device
        r = self.run_hpj(source, device, 'F=' + out, *options)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertIn("The '%s' file '%s' is created!" % (device, out), r.stdout)
        with open(self.path(out), 'rb') as f:
            data = f.read()
        self.last = data
        os.remove(self.path(out))
        return data

    def leftovers(self):
        return sorted(n for n in os.listdir(self.dir) if n.endswith('.buf') or n.endswith('.prn')
                      or n.endswith('.tmp'))


class AgainstHp2xx(Run):
    """The bitmaps match hp2xx's true-size rasterising of the same HPGL
    within one pixel along the lines (two from hp2xx's side, whose pen of
    0.1 mm is up to three pixels wide)."""

    def compare(self, ours, source, hdpi, vdpi):
        ref = 'ref.pbm'
        subprocess.run(['hp2xx', '-q', '-m', 'pbm', '-t', '-p', '1', '-d', str(hdpi), '-D', str(vdpi),
                        '-f', ref, source], cwd=self.dir, check=True, capture_output=True)
        theirs = normalised(pd.read_pbm(self.path(ref)))
        ours = normalised(ours)
        near_theirs, near_ours = dilate(theirs, 1), dilate(ours, 2)
        best = None
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                missing = sum(1 for c, r in ours if (c + dx, r + dy) not in near_theirs)
                missing += sum(1 for c, r in theirs if (c - dx, r - dy) not in near_ours)
                best = missing if best is None else min(best, missing)
        self.assertEqual(best, 0, 'pixels away from the reference lines')
        self.assertGreater(len(ours), 1000)

    def test_every_device_matches(self):
        source = self.write('figure.hpg', hpgl(['IN'] + FIGURE))
        devices = [('PCL1', 300, 300), ('PCL2', 300, 300), ('PCL3', 180, 180), ('PCL4', 150, 150),
                   ('PCL5', 90, 90), ('FX81', 120, 72), ('FX82', 120, 216), ('FX83', 240, 216)]
        for name, hdpi, vdpi in devices:
            with self.subTest(device=name):
                data = self.printer(source, name, 'NOR')
                if name.startswith('PCL'):
                    page = pd.decode_pcl(data)
                    self.assertEqual(page.resolution, hdpi)
                    self.assertTrue(page.ended)
                    ink = page.ink()
                else:
                    ink = pd.escp_rows(pd.decode_escp(data), vdpi)
                self.compare(ink, source, hdpi, vdpi)

    def test_spilled_picture_over_several_bands(self):
        # 40,000 short strokes: the buffer spills, and PCL1's 2,721-row
        # bands need two passes over memory and spill file.
        strokes = []
        for i in range(20000):
            x = 400 + (i % 200) * 30
            y = 400 + (i // 200) * 94
            strokes += ['PU%d,%d' % (x, y), 'PD%d,%d' % (x + 20, y + 60)]
        source = self.write('many.hpg', hpgl(strokes))
        page = pd.decode_pcl(self.printer(source, 'PCL1', 'NOR'))
        self.assertGreater(len(page.rows), 2721)
        self.compare(page.ink(), source, 300, 300)
        self.assertEqual(self.leftovers(), [])


class Layout(Run):
    def test_pcl1_true_size_margins(self):
        # A picture of 2000 by 3000 units at 0.005 cm a unit on the
        # 17.78 by 25.4 cm page: 1182 pixels plus a margin of 585, raised to
        # 1776; 1773 rows below 713 empty ones.
        page = pd.decode_pcl(self.printer(self.write('p.hpg', hpgl(['PU0,0', 'PD4000,6000'])), 'PCL1'))
        letters = [(g, v, l) for g, v, l in page.commands]
        self.assertNotIn('S', [l for g, v, l in letters if g == 'r'])
        self.assertEqual(len(page.rows), 713 + 1773)
        self.assertEqual(page.data_width, 1776)
        first = next(r for r, planes in enumerate(page.rows) if planes[0])
        self.assertEqual(first, 713)
        ink = page.ink()
        self.assertIn((585 + 1181, 713), ink)
        self.assertIn((585, 713 + 1772), ink)

    def test_turning_and_page_fit(self):
        wide = self.write('wide.hpg', hpgl(['PU0,0', 'PD12000,2000']))
        # Wider than high: turned, so the picture runs down the page.
        turned = pd.decode_pcl(self.printer(wide, 'PCL2')).ink()
        rows = max(r for _, r in turned) - min(r for _, r in turned)
        cols = max(c for c, _ in turned) - min(c for c, _ in turned)
        self.assertGreater(rows, cols)
        # Scaled down to the page's height: 25.4 cm at 300 dpi, 3000 rows.
        self.assertAlmostEqual(rows, 3000, delta=2)
        # NOR: not turned, and scaled down to the page width (17.78 cm at
        # 300 dpi is 2100 pixels; the true size would be 3543).
        flat = pd.decode_pcl(self.printer(wide, 'PCL2', 'NOR')).ink()
        rows = max(r for _, r in flat) - min(r for _, r in flat)
        cols = max(c for c, _ in flat) - min(c for c, _ in flat)
        self.assertGreater(cols, rows)
        self.assertAlmostEqual(cols, 2100, delta=2)

    def test_page_size_and_full_scaling(self):
        source = self.write('p.hpg', hpgl(['PU0,0', 'PD4000,6000']))
        # H=2100,2970 is a page of 21 by 29.7 cm; FUL fills it whatever S is.
        xscf = 300 / 2.54 * min(21 / 2000, 29.7 / 3000)
        for scale in ('S=1', 'S=3'):
            page = pd.decode_pcl(self.printer(source, 'PCL2', 'H=2100,2970', 'FUL', scale))
            data_rows = [r for r, planes in enumerate(page.rows) if planes[0]]
            self.assertAlmostEqual(data_rows[-1] - data_rows[0] + 1, int(3000 * xscf + 1.5), delta=1)
        # An empty picture with FUL: no division by zero, an empty raster.
        page = pd.decode_pcl(self.printer(self.write('empty.hpg', hpgl(['IN'])), 'PCL2', 'FUL'))
        self.assertTrue(page.ended)
        self.assertEqual(page.ink(), set())

    def test_fx81_strips_and_margins(self):
        data = self.printer(self.write('p.hpg', hpgl(['PU0,0', 'PD4000,6000'])), 'FX81')
        # 473 columns plus a margin of 235: 708 columns a strip; 426 rows
        # raised to 432 (54 strips) below 176 margin rows (22 feeds).
        self.assertEqual(data[:1], b'\r')
        self.assertEqual(data[1:1 + 22 * 3], b'\x1bJ\x18' * 22)
        self.assertEqual(data[67:71], bytes([27, 76, 196, 2]))
        page = pd.decode_escp(data)
        self.assertEqual(page.feeds, 22 + 54)
        self.assertTrue(all(kind == 'L' and cols == 708 for kind, cols in page.images))
        self.assertEqual(data[-1:], b'\f')
        fx83 = pd.decode_escp(self.printer('p.hpg', 'FX83'))
        self.assertTrue(all(kind == 'Z' for kind, _ in fx83.images))


class Colours(Run):
    def test_three_plane_row_with_only_plane_2(self):
        # Colour 4 is palette entry 4 of the 8 colours: plane 2 alone.
        page = pd.decode_pcl(self.printer(self.write('c.hpg', hpgl(['SP4', 'PU0,0', 'PD4000,0'])), 'PCL3', 'NOR'))
        self.assertEqual(page.planes, 3)
        self.assertEqual(len(page.palette), 8)
        ink = page.ink()
        self.assertTrue(ink)
        self.assertEqual({page.index(c, r) for c, r in ink}, {4})
        # The row: three plane transfers, the first two all zero, then an
        # empty row command.
        row = next(r for _, r in ink)
        self.assertEqual(page.rows[row][0], 0)
        self.assertEqual(page.rows[row][1], 0)
        n = page.data_width // 8
        raw = self.last
        self.assertRegex(raw, re.compile(b'(?:\x1b\\*b%dV\x00{%d}){2}\x1b\\*b%dV.{%d}\x1b\\*b0W' % (n, n, n, n), re.S))

    def test_rainbow_palette_entries_on_pcl4(self):
        lines = []
        for k, colour in enumerate((255, 128, 1)):
            lines += ['SP%d' % colour, 'PU0,%d' % (k * 400), 'PD4000,%d' % (k * 400)]
        page = pd.decode_pcl(self.printer(self.write('c.hpg', hpgl(lines)), 'PCL4', 'NOR', 'RAIN'))
        self.assertEqual(sorted(page.palette), list(range(16)))
        self.assertEqual(page.palette[15], (90, 88, 85))
        found = {}
        for c, r in page.ink():
            found.setdefault(r, set()).add(page.index(c, r))
        by_row = [found[r] for r in sorted(found)]
        # Rows from the top: the line drawn last (colour 1) is highest.
        self.assertEqual(by_row[0], {1})
        self.assertEqual(by_row[-1], {15})
        self.assertIn({8}, by_row)

    def test_colours_change_nothing_on_epson(self):
        plain = self.write('plain.hpg', hpgl(FIGURE))
        coloured = self.write('coloured.hpg', hpgl(['SP3'] + FIGURE[:5] + ['SP0'] + FIGURE[5:]))
        for device in ('FX81', 'FX83'):
            self.assertEqual(self.printer(plain, device), self.printer(coloured, device))


class Readers(Run):
    def make_plot(self):
        # The library writes the plot as GKSVEX and TVXDRV converts it to CGM
        # (direct colour, the library's own kind).
        env = dict(os.environ)
        subprocess.run([os.environ['HANDOVER'], 'plot.met', 'NONE', 'KEEP'], cwd=self.dir, env=env,
                       capture_output=True, check=True)
        subprocess.run([os.environ['TVXDRV'], 'plot.met', 'CGM', '-Q'], cwd=self.dir, capture_output=True,
                       check=True)
        subprocess.run([os.environ['TVXDRV'], 'plot.met', 'HPGL', '-Q'], cwd=self.dir, capture_output=True,
                       check=True)

    def test_library_files_give_the_same_picture(self):
        self.make_plot()
        pictures = {}
        for source in ('plot.met', 'plot.cgm', 'plot.hpg'):
            ink = pd.decode_pcl(self.printer(source, 'PCL2')).ink()
            self.assertGreater(len(ink), 1000)
            pictures[source] = normalised(ink)
        # The three files hold the same vectors to within their rounding.
        for other in ('plot.cgm', 'plot.hpg'):
            self.assertEqual(len(pictures[other] - dilate(pictures['plot.met'], 2)), 0, other)
        # Default name, then the library's versioned name beside it.
        for expected in ('tvx00000.tmp', 'tvx000_1.tmp'):
            r = self.run_hpj('plot.cgm', 'PCL5')
            self.assertIn("The 'PCL5' file '%s' is created!" % expected, r.stdout)

    def test_cgm_colour_selection_mode(self):
        def element(cls, ident, params):
            head = struct.pack('>H', (cls << 12) | (ident << 5) | len(params))
            return head + params + (b'\0' if len(params) % 2 else b'')

        def cgm(mode, colours):
            d = element(0, 1, b'\x01a') + element(2, 2, struct.pack('>H', mode))
            for k, colour in enumerate(colours):
                y = 100 + 2000 * k
                d += element(5, 4, colour) + element(4, 1, struct.pack('>4h', 100, y, 4000, y))
            return d + element(0, 2, b'')

        # Direct colour, as the library writes it: black and red become the
        # nearest entries of the rainbow palette other than 0 (14 and 1).
        self.write('direct.cgm', cgm(1, [b'\0\0\0', b'\xff\0\0']))
        page = pd.decode_pcl(self.printer('direct.cgm', 'PCL4', 'NOR'))
        rows = sorted({r for _, r in page.ink()})
        self.assertEqual({page.index(c, rows[-1]) for c, r in page.ink() if r == rows[-1]}, {14})
        self.assertEqual({page.index(c, rows[0]) for c, r in page.ink() if r == rows[0]}, {1})
        # Indexed colour: the index is the first byte, coordinates are
        # centred on 0 and shifted by 32767.
        self.write('indexed.cgm', cgm(0, [b'\x80\0', b'\x01\0']))
        page = pd.decode_pcl(self.printer('indexed.cgm', 'PCL4', 'NOR'))
        self.assertEqual({page.index(c, r) for c, r in page.ink()}, {8, 1})

    def test_gksvex_colours_and_delete(self):
        # Page 29.7 by 21 cm: u = 5940; code 99 then 20 is colour 100.
        fields = ['99', '20', ' 0 0000000', ' 0 0000000', ' 3', ' 0 5000000', ' 0 5000000', ' 2',
                  ' 0 0000000', ' 0 3000000', ' 9']
        fields = [f.ljust(10) for f in fields]
        lines = ['      29.7      21.0'] + [''.join(fields[i:i + 8]) for i in range(0, len(fields), 8)]
        self.write('g.met', '\n'.join(lines) + '\n')
        page = pd.decode_pcl(self.printer('g.met', 'PCL4', 'SMAL', 'DEL'))
        self.assertEqual({page.index(c, r) for c, r in page.ink()}, {100 % 16})
        self.assertFalse(os.path.exists(self.path('g.met')), 'DEL kept the input')


class Printing(Run):
    def test_printer_of_the_device_table(self):
        # A printer record emulating PCL2: the printer file is handed to its
        # delete command and stays where it is; DEL removes the plot file.
        root = self.path('root')
        os.mkdir(root)
        with open(os.path.join(os.environ['TORVEX'], 'device.dat')) as f:
            table = f.read()
        with open(os.path.join(root, 'device.dat'), 'w') as f:
            f.write(table + '\nCOPYJT\nPCL2\ncp % kept.prn\ncp % printed.prn\n')
        self.write('plot.hpg', hpgl(FIGURE))
        r = subprocess.run([TVXHPJ, 'plot.hpg', 'copyjt', 'DEL'], cwd=self.dir, capture_output=True, text=True,
                           env=dict(os.environ, TORVEX=root))
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertNotIn('is created', r.stdout)
        printed = slurp(self.path('printed.prn'))
        self.assertEqual(printed, slurp(self.path('tvx00000.tmp')))
        self.assertGreater(len(pd.decode_pcl(printed).ink()), 1000)
        self.assertFalse(os.path.exists(self.path('plot.hpg')))


class Failures(Run):
    def test_failures_end_with_status_and_no_files(self):
        self.write('plot.hpg', hpgl(FIGURE))
        with open(self.path('plot.hpg'), 'rb') as f:
            self.write('plot.ps', b'%!PS-Adobe-2.0\n' + f.read())
        cgm = bytes([0x00, 0x22, 0x41, 0x42]) + bytes([0x40, 0x3F, 0x00, 0x40]) + bytes(20)
        self.write('cut.cgm', cgm)
        self.write('raster.png', b'\x89PNG\r\n\x1a\n' + bytes(40))
        self.write('short.met', '      29.7      21.0\n 0 5000000 0 5000000 2\n')
        cases = [
            (('plot.ps', 'PCL2'), 'File and printer formats are not compatible'),
            (('cut.cgm', 'PCL2'), 'Unexpected end of CGM file'),
            (('short.met', 'PCL2'), 'The GKSVEX file is not complete'),
            (('missing.met', 'PCL2'), "missing.met doesn't exist"),
            (('plot.hpg', 'PCL9'), 'The device PCL9 is not defined'),
            (('plot.hpg',), 'The device CONS is not defined'),
            # A raster file of the library, which symfil hands to TVXHPJ, is
            # no plot file it reads.
            (('raster.png', 'PCL2'), 'READ-Error in GKSVEX file'),
            (('plot.hpg', 'PCL2', 'WIDE'), 'WIDE is not defined in TVXHPJ'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = self.run_hpj(*args)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(message, r.stdout)
                self.assertEqual(self.leftovers(), [])
        self.assertTrue(os.path.exists(self.path('plot.ps')), 'an incompatible input was removed')

    def test_full_disk_fails_the_run(self):
        # A file size limit makes writes fail as a full disk does: once for
        # the spill file of a large picture, once for a large printer file.
        strokes = ['PU%d,0;PD%d,4000' % (i % 4000, i % 4000) for i in range(30000)]
        self.write('many.hpg', hpgl(strokes))
        self.write('small.hpg', hpgl(FIGURE))
        for source, device in (('many.hpg', 'FX81'), ('small.hpg', 'PCL1')):
            with self.subTest(source=source):
                r = self.run_hpj(source, device, 'F=out.prn', limit=64 * 1024)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn('File error in', r.stdout)
                self.assertEqual(self.leftovers(), [])

    def test_spill_file_opened_only_beyond_memory(self):
        # SP1, 29,998 points and the end triple stay in memory; one more
        # point opens the spill file, exclusively, and it is removed at the end.
        for points, spills in ((29998, False), (29999, True)):
            with self.subTest(points=points):
                self.write('p.hpg', hpgl(['PD%d,%d' % (i % 3000, i % 2000) for i in range(points)]))
                r = self.run_hpj('p.hpg', 'PCL5', 'F=out.prn',
                                 prefix=('strace', '-f', '-qq', '-e', 'trace=openat,unlink,unlinkat',
                                         '-o', self.path('trace.txt')))
                self.assertEqual(r.returncode, 0, r.stdout)
                with open(self.path('trace.txt')) as f:
                    trace = f.read()
                opens = re.findall(r'openat\([^)]*"tvx00000\.buf", ([A-Z_|]+)', trace)
                self.assertEqual(bool(opens), spills, trace[-2000:])
                if spills:
                    self.assertTrue(any('O_EXCL' in o for o in opens), opens)
                    self.assertRegex(trace, r'unlink(at)?\([^)]*"tvx00000\.buf"')
                self.assertFalse(os.path.exists(self.path('tvx00000.buf')))
                os.remove(self.path('out.prn'))


if __name__ == '__main__':
    unittest.main()
