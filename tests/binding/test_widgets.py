"""The dialog widgets from a script: a terminal-mode dialog answered on standard
input, its values read back, the stand-alone dialogs and the item lists.

Each case runs in an interpreter of its own, so that the prompts stay out of
the test report and the dialog state starts fresh.
"""

import os
import subprocess
import sys
import unittest

from binding_support import requires

DIALOG = r"""
import torvex
torvex.swgmod("ASCI")
ip = torvex.wgini("VERT")
t = torvex.wgtxt(ip, "")
f = torvex.wgfil(ip, "Open", "a.dat", "*.dat")
s = torvex.wgscl(ip, "S", 0.0, 10.0, 5.0, 1)
l = torvex.wglis(ip, "a|b|c", 1)
b = torvex.wgbut(ip, "B", 0)
ok = torvex.wgok(ip)
torvex.wgfin()
print("RESULT", repr((ip, t, f, s, l, b, ok, torvex.gwgtxt(t), torvex.gwgfil(f),
                      torvex.gwgscl(s), torvex.gwglis(l), torvex.gwgbut(b))))
print("RESULT", repr((torvex.dwgtxt("T", "dflt"), torvex.dwgfil("F", "x", "*"),
                      torvex.dwglis("L", "u|v|w", 1), torvex.dwgbut("Q", 0))))
print("RESULT", repr((torvex.itmcnt("a|b"), torvex.itmstr("a|bb|c", 2),
                      torvex.itmcat("one  ", "two"))))
"""


def run(script, answers):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    proc = subprocess.run([sys.executable, "-c", script], input=answers.encode(),
                          capture_output=True, timeout=60, env=env)
    return proc.returncode, proc.stdout.decode("latin-1"), proc.stderr.decode("latin-1")


class Dialog(unittest.TestCase):
    @requires("wgini", "gwgtxt", "gwgfil", "dwgfil", "itmcat")
    def test_terminal_dialog(self):
        long_text = "t" * 200
        long_path = "/d" * 60 + "/file.dat"
        answers = "\n".join([long_text, "", "7.5", "3", "y", "", long_path, "2", "n"]) + "\n"
        rc, out, err = run(DIALOG, answers)
        self.assertEqual(rc, 0, err)
        results = [eval(line[len("RESULT "):]) for line in out.splitlines() if line.startswith("RESULT ")]
        self.assertEqual(len(results), 3, out)
        # The answer lines are read up to 79 characters.
        self.assertEqual(results[0], (1, 2, 4, 5, 6, 7, 8, "t" * 79, "a.dat", 7.5, 3, 1))
        self.assertEqual(results[1], ("dflt", long_path[:99], 2, 0))
        self.assertEqual(results[2], (2, "bb", "one|two"))


if __name__ == "__main__":
    unittest.main()
