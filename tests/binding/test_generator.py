"""gen_module.py refuses a header whose routines the signature list does not cover."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

from binding_support import GENERATOR, SIGNATURES

GOOD = """
#include <stdio.h>
#ifdef __cplusplus
extern "C" {
#endif
/* a comment; with a semicolon */
typedef float (*TorvexProjection)(float, float);
int getlev(void);
void curve(const float* x, const float* y, int n);
void setcbk(TorvexProjection fn, const char* key);
#ifdef __cplusplus
}
#endif
"""


class Generator(unittest.TestCase):
    def run_generator(self, header, handwritten="", signatures=None):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            sigs = SIGNATURES
            if signatures is not None:
                sigs = tmp / "signatures.txt"
                sigs.write_text(signatures)
            (tmp / "torvex.h").write_text(header)
            (tmp / "hand.cpp").write_text(handwritten)
            out = tmp / "out"
            proc = subprocess.run(
                [sys.executable, str(GENERATOR), "--signatures", str(sigs),
                 "--header", str(tmp / "torvex.h"), "--out-dir", str(out),
                 "--handwritten", str(tmp / "hand.cpp")],
                capture_output=True, text=True)
            listing = (out / "torvex_methods.txt").read_text().split() \
                if (out / "torvex_methods.txt").exists() else None
            return proc, listing

    def test_declared_routines_get_methods_in_table_order(self):
        proc, listing = self.run_generator(GOOD)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(listing, ["curve", "getlev"])

    def test_hand_written_methods_join_the_table(self):
        proc, listing = self.run_generator(GOOD + "int fcha(float, int, char*);",
                                           "TORVEX_METHOD(fcha)\n{\n}\n")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(listing, ["curve", "fcha", "getlev"])

    def test_methods_marked_later_are_left_out(self):
        # A list in which the widget-callback method still waits for its code.
        lines = SIGNATURES.read_text().splitlines()
        lines = [l + " | later=the registry" if l.startswith("swgcbk ") else l for l in lines]
        proc, listing = self.run_generator(GOOD + "void swgcbk(int id, void (*routine)(int));",
                                           signatures="\n".join(lines) + "\n")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(listing, ["curve", "getlev"])

    def test_faults_stop_the_generator(self):
        cases = [
            ("int frobnicate(int n);", "frobnicate is declared but has no entry"),
            ("void height(float h);", "height argument 1 is declared 'float h'"),
            ("void angle(int a, int b);", "angle takes 2 argument(s)"),
            ("int getver(void);", "getver returns 'int'"),
            ("int fcha(float x, int n, char* s);", "fcha is declared but its special method"),
            ("void surfun(float (*f)(float, float), int, float, int, float);",
             "surfun is declared but its callback method"),
        ]
        # A callback method the signature list still marks "later" is left
        # out instead (see test_methods_marked_later_are_left_out).
        later = {line.split("|")[0].strip() for line in SIGNATURES.read_text().splitlines()
                 if "| callback" in line and "later=" in line}
        for decl, message in cases:
            with self.subTest(decl=decl):
                if message.split()[0] in later:
                    self.skipTest(f"{message.split()[0]} is marked later")
                proc, listing = self.run_generator(GOOD + decl)
                self.assertEqual(proc.returncode, 1)
                self.assertIn(message, proc.stderr)
                self.assertIsNone(listing)


if __name__ == "__main__":
    unittest.main()
