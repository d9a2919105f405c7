"""The reference checker finds each kind of fault in a small tree of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_reference.py")

HEADER = """/* test header */
#pragma GCC visibility push(default)
void graf(float xa, float xe,
          float xor_, float xstep);
int getlev(void);
void usrpie(int iseg, float *angle);
void qplclr(const float *z, int nx, int ny);
#pragma GCC visibility pop
"""

SIGNATURES = """# name | family | arguments | call | result
graf     | plain    | a1 f, a2 f, a3 f, a4 f | a1, a2, a3, a4 | None
getlev   | query    | - | - | i ret
usrpie   | no-method | iseg i | - | None | reason=a hook
plot     | quick-plot | x O, y O, opt O opt | hand() | None
qplclr   | array    | z M[nx,ny], nx i, ny i | z, nx, ny | None | pos=nx,ny
"""

ENTRIES = {
    "graf": ("### graf\n\n```c\nvoid graf(float xa, float xe, float xor_, float xstep);\n```\n\n"
             "Python: `torvex.graf(xa, xe, xor, xstep)`\n\nLevels: 1.\n\nDraws axes.\n"),
    "getlev": ("### getlev\n\n```c\nint getlev( void );\n```\n\n"
               "Python: `level = torvex.getlev()`\n\nLevels: 0, 1, 2, 3.\n"),
    "usrpie": ("### usrpie\n\n```c\nvoid usrpie(int iseg, float* angle);\n```\n\n"
               "Python: no Python method.\n\nLevels: 1, 2.\n"),
    "plot": "### plot\n\nPython: `torvex.plot(x, y)`\n\nLevels: 0.\n",
    "qplclr": ("### qplclr\n\n```c\nvoid qplclr(const float *z, int nx, int ny);\n```\n\n"
               "Python: `torvex.qplclr(z, nx, ny)`\n\nLevels: 0, 1, 2, 3.\n"),
}


class CheckerTest(unittest.TestCase):
    def run_checker(self, entries, index=None, extra_page=None):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "include"))
            os.makedirs(os.path.join(root, "binding"))
            docs = os.path.join(root, "docs", "reference")
            os.makedirs(docs)
            with open(os.path.join(root, "include", "torvex.h"), "w") as f:
                f.write(HEADER)
            with open(os.path.join(root, "binding", "signatures.txt"), "w") as f:
                f.write(SIGNATURES)
            with open(os.path.join(docs, "01-a.md"), "w") as f:
                f.write("# Page\n\n## Section\n\n" + "\n".join(entries))
            if extra_page is not None:
                with open(os.path.join(docs, "02-b.md"), "w") as f:
                    f.write(extra_page)
            if index is not None:
                with open(os.path.join(docs, "README.md"), "w") as f:
                    f.write(index)
            done = subprocess.run([sys.executable, CHECKER, "--root", root],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_clean_tree_passes(self):
        rc, out = self.run_checker(ENTRIES.values())
        self.assertEqual(rc, 0, out)

    def test_each_fault_is_reported(self):
        good = dict(ENTRIES)
        cases = [
            ("missing entry", {k: v for k, v in good.items() if k != "getlev"},
             "getlev has no entry"),
            ("unknown routine", dict(good, nosuch="### nosuch\n\n```c\nvoid nosuch(void);\n```\n"
                                     "Python: `torvex.nosuch()`\nLevels: 1.\n"),
             "nosuch: entry names no routine"),
            ("prototype differs", dict(good, graf=good["graf"].replace("float xstep", "int xstep")),
             "graf: prototype differs"),
            ("argument renamed", dict(good, graf=good["graf"].replace("float xe,", "float xend,")),
             "graf: prototype differs"),
            ("prototype missing", dict(good, graf=good["graf"].split("```c")[0] + "Python: `torvex.graf(a, b, c, d)`\nLevels: 1.\n"),
             "graf: no C prototype block"),
            ("no Python line", dict(good, getlev=good["getlev"].replace("Python: ", "Py: ")),
             "getlev: no 'Python: ' line"),
            ("Python argument count", dict(good, graf=good["graf"].replace("xor, xstep", "xor")),
             "the Python call has 3 arguments, the method takes 4"),
            ("optional argument beyond the method", dict(good, plot=good["plot"].replace("(x, y)", "(x, y, a, b)")),
             "the Python call has 4 arguments, the method takes 3"),
            ("no-method wording", dict(good, usrpie=good["usrpie"].replace("no Python method", "none")),
             "usrpie: the routine has no method"),
            ("no Levels line", dict(good, getlev=good["getlev"].replace("Levels: 0, 1, 2, 3.", "At any level.")),
             "getlev: no 'Levels: ' line"),
        ]
        for label, entries, expected in cases:
            with self.subTest(label):
                rc, out = self.run_checker(entries.values())
                self.assertEqual(rc, 1, out)
                self.assertIn(expected, out)

    def test_entry_twice_across_pages(self):
        rc, out = self.run_checker(ENTRIES.values(), extra_page="# B\n\n" + ENTRIES["getlev"])
        self.assertEqual(rc, 1, out)
        self.assertIn("02-b.md: getlev has an entry in 01-a.md already", out)

    def test_index_must_link_every_entry(self):
        links = " · ".join("[`%s`](01-a.md#%s)" % (n, n) for n in ENTRIES)
        rc, out = self.run_checker(ENTRIES.values(), index="# Index\n\n" + links + "\n")
        self.assertEqual(rc, 0, out)
        stale = links.replace("[`graf`](01-a.md#graf)", "[`graf`](09-x.md#graf)")
        rc, out = self.run_checker(ENTRIES.values(), index="# Index\n\n" + stale + "\n")
        self.assertEqual(rc, 1, out)
        self.assertIn("no link [`graf`](01-a.md#graf)", out)
        self.assertIn("link to 09-x.md#graf, which is no entry", out)


if __name__ == "__main__":
    unittest.main()
