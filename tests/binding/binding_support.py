"""Shared helpers of the tests of the Python module "torvex"."""

import os
import pathlib
import re
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIGNATURES = ROOT / "binding" / "signatures.txt"
GENERATOR = ROOT / "binding" / "gen_module.py"


def header_path():
    """The library header the module was built from."""
    return pathlib.Path(os.environ.get("TORVEX_HEADER", ROOT / "include" / "torvex.h"))


def signature_entries():
    """(name, family) of every entry of the signature list, in its order."""
    entries = []
    for line in SIGNATURES.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            fields = [f.strip() for f in line.split("|")]
            entries.append((fields[0], fields[1]))
    return entries


def module_only_needs():
    """The library routines that each method of the module alone calls (its
    "needs" note), by method name."""
    needs = {}
    for line in SIGNATURES.read_text(encoding="utf-8").splitlines():
        fields = [f.strip() for f in line.split("|")]
        if line.startswith("#") or len(fields) < 2 or fields[1] not in ("quick-plot", "keyword-variable"):
            continue
        notes = fields[5] if len(fields) > 5 else ""
        needs[fields[0]] = [r for part in notes.split(";") if part.strip().startswith("needs=")
                            for r in part.split("=", 1)[1].split(",") if r.strip()]
    return needs


def declared_routines(path):
    """Names of the routines declared in a C header, read independently of the generator."""
    text = pathlib.Path(path).read_text(encoding="latin-1")
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r"^\s*#.*$", " ", text, flags=re.M)
    text = re.sub(r'extern\s+"C"\s*\{?', " ", text).replace("}", " ")
    names = set()
    for stmt in text.split(";"):
        stmt = " ".join(stmt.split())
        if stmt.startswith("typedef"):
            continue
        m = re.match(r"^[A-Za-z_][\w\s\*]*?\b([A-Za-z_]\w*)\s*\(", stmt)
        if m:
            names.add(m.group(1))
    return names


def requires(*methods):
    """Skips a test until the library has the routines of these methods."""
    import torvex
    missing = [m for m in methods if not hasattr(torvex, m)]
    return unittest.skipIf(missing, "not in the library yet: " + ", ".join(missing))


class InTempDir(unittest.TestCase):
    """Runs each test in a fresh temporary folder; a plot left open is ended."""

    def setUp(self):
        self.old = os.getcwd()
        self.dir = tempfile.TemporaryDirectory()
        os.chdir(self.dir.name)

    def tearDown(self):
        import torvex
        if torvex.getlev() > 0:
            torvex.tvxfin()
        os.chdir(self.old)
        self.dir.cleanup()


class GksvSession(InTempDir):
    """A plot on the GKSVEX metafile "torvex.met" with warnings off, in a
    temporary folder; an axis system left open is ended with the plot."""

    def setUp(self):
        import torvex
        super().setUp()
        torvex.metafl("GKSV")
        # The module's record lives for the process: name the file, since an
        # earlier test may have named another one.
        torvex.setfil("torvex.met")
        torvex.tvxini()
        torvex.errmod("ALL", "OFF")

    def tearDown(self):
        import torvex
        if torvex.getlev() > 1:
            torvex.endgrf()
        super().tearDown()


class NoLength:
    """A sequence without a length."""

    def __getitem__(self, i):
        return 1.0


class Gappy:
    """A sequence of three items of which only the first can be fetched."""

    def __init__(self, first=1):
        self.first = first

    def __len__(self):
        return 3

    def __getitem__(self, i):
        if i == 0:
            return self.first
        raise IndexError(i)


def run_fresh(script, *args, cwd=None):
    """Runs a script in an interpreter of its own (for module state that lasts
    for the process, such as keyword variables) without a display; returns
    the values of its lines "R <python literal>" and its whole output."""
    import ast
    import subprocess
    import sys
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    proc = subprocess.run([sys.executable, "-u", "-c", script, *args], capture_output=True,
                          timeout=120, env=env, cwd=cwd, text=True, encoding="latin-1")
    if proc.returncode != 0:
        raise AssertionError(f"script failed ({proc.returncode}):\n{proc.stdout}\n{proc.stderr}")
    results = [ast.literal_eval(line[2:]) for line in proc.stdout.splitlines()
               if line.startswith("R ")]
    return results, proc.stdout
