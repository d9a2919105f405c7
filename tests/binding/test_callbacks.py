"""The widget-callback registry of swgcb and swgcbk without a display: it holds
its own references and refuses the 201st entry.  The callbacks themselves are
driven on an X server by screen_methods.py."""

import os
import subprocess
import sys
import unittest

from binding_support import requires

# Each registration before wgini is refused by the dialog layer with its own
# message, but the registry entry stays.
REGISTRY = r"""
import sys
import torvex
fn = lambda *a: None
par = object()
before = (sys.getrefcount(fn), sys.getrefcount(par))
torvex.swgcb(5, fn, par)
torvex.swgcbk(6, fn)
after = (sys.getrefcount(fn), sys.getrefcount(par))
print("REFS", after[0] - before[0], after[1] - before[1])
for i in range(197):
    torvex.swgcbk(i, fn)
torvex.swgcb(7, fn, par)     # the 200th entry
try:
    torvex.swgcbk(8, fn)
except ValueError as e:
    print("FULL", e)
try:
    torvex.swgcb(8, fn, par)
except ValueError as e:
    print("FULL", e)
print("REFS", sys.getrefcount(fn) - before[0], sys.getrefcount(par) - before[1])
"""


@requires("swgcb", "swgcbk")
class Registry(unittest.TestCase):
    def test_references_and_full_registry(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        proc = subprocess.run([sys.executable, "-c", REGISTRY], capture_output=True,
                              timeout=60, env=env, text=True, encoding="latin-1")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        lines = [l for l in proc.stdout.splitlines() if l.startswith(("REFS", "FULL"))]
        self.assertEqual(lines, ["REFS 2 1",
                                 "FULL Too many callback routines",
                                 "FULL Too many callback routines",
                                 "REFS 200 2"])
        # The refused registrations printed the dialog layer's message.
        self.assertIn(">>>> No call to WGINI before in SWGCB!", proc.stdout)


if __name__ == "__main__":
    unittest.main()
