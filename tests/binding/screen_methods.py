"""Module methods on a real X server, driven with xdotool: widget callbacks
from a script (a dialog with push buttons and a toggle whose callables are
registered with swgcb and swgcbk) and a quick plot that opens the screen.
Run by its own test with the X server's fixture: the environment variable
TORVEX_XVFB names the folder that holds its display.
"""

import os
import pathlib
import queue
import subprocess
import sys
import threading
import unittest

TITLE = "Module callbacks"

DIALOG = r"""
import torvex

class Par:
    def __repr__(self):
        return "par"

par = Par()
torvex.swgtit("%s")
ip = torvex.wgini("VERT")
one = torvex.wgpbut(ip, "One")
two = torvex.wgpbut(ip, "Two")
tog = torvex.wgbut(ip, "Toggle", 0)
lab = torvex.wglab(ip, "Label")
ok = torvex.wgok(ip)

def older(i, p):
    print("OLDER", i)

def newer(i, p):
    print("ONE", i, p is par)

def failing(i):
    print("TWO", i)
    raise RuntimeError("raised in a callback")

torvex.swgcb(one, older, par)
torvex.swgcb(one, newer, par)           # the newer entry counts
torvex.swgcbk(two, failing)
# Dropped by the script at once: the registry keeps it alive.
torvex.swgcb(tog, lambda i, p: print("TOG", i, torvex.gwgbut(i), p), [1, 2])
torvex.swgcbk(lab, lambda i: print("LABEL"))   # refused by the dialog layer
del older, newer, failing
torvex.reawgt()
for name, w in (("one", one), ("two", two), ("tog", tog), ("ok", ok)):
    print("xid", name, w, torvex.gwgxid(w))
torvex.wgfin()
print("DONE", torvex.gwgbut(tog))
""" % TITLE

# Without the metafl method a quick plot opens the screen window.
SCREEN_PLOT = r"""
import torvex
torvex.plot([1.0, 2.0, 3.0], [1.0, 3.0, 2.0])
print("OPEN", torvex.getlev(), torvex.getmfl())
torvex.tvxfin()
print("LEVEL", torvex.getlev())
"""


class ScreenMethods(unittest.TestCase):
    def setUp(self):
        fixture = os.environ.get("TORVEX_XVFB")
        self.assertTrue(fixture, "TORVEX_XVFB is not set")
        display = pathlib.Path(fixture, "display")
        self.assertTrue(display.exists(), "no X server: the fixture did not start")
        self.env = dict(os.environ, DISPLAY=display.read_text().strip())
        self.proc = None

    def start(self, script):
        self.lines = queue.Queue()
        self.seen = []
        self.proc = subprocess.Popen([sys.executable, "-u", "-c", script], env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, encoding="latin-1")
        self.stderr = []
        threading.Thread(target=self.pump, args=(self.proc.stdout, self.lines), daemon=True).start()
        threading.Thread(target=self.pump, args=(self.proc.stderr, self.stderr), daemon=True).start()

    def tearDown(self):
        if self.proc is None:
            return
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()

    @staticmethod
    def pump(stream, sink):
        for line in stream:
            (sink.put if isinstance(sink, queue.Queue) else sink.append)(line.rstrip("\n"))

    def next_line(self, prefix):
        """The next line of the dialog's output that starts with prefix."""
        while True:
            try:
                line = self.lines.get(timeout=20)
            except queue.Empty:
                self.fail(f"no line '{prefix}'; errors: {self.stderr}")
            self.seen.append(line)
            if line.startswith(prefix):
                return line

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL)

    def test_callbacks_reach_the_script(self):
        self.start(DIALOG)
        self.xdotool("search", "--sync", "--name", f"^{TITLE}$")
        windows, ids = {}, {}
        for _ in range(4):
            _, name, wid, xid = self.next_line("xid ").split()
            windows[name], ids[name] = xid, int(wid)

        def click(name):
            self.xdotool("mousemove", "--window", windows[name], "5", "5", "click", "1")

        click("one")
        self.assertEqual(self.next_line("ONE"), f"ONE {ids['one']} True")
        # An exception inside the callable is reported and the dialog goes on.
        click("two")
        self.assertEqual(self.next_line("TWO"), f"TWO {ids['two']}")
        click("one")
        self.assertEqual(self.next_line("ONE"), f"ONE {ids['one']} True")
        click("tog")
        self.assertEqual(self.next_line("TOG"), f"TOG {ids['tog']} 1 [1, 2]")
        click("ok")
        self.assertEqual(self.next_line("DONE"), "DONE 1")
        # Neither the older callable of "One" nor the refused label's was called.
        self.assertFalse([l for l in self.seen if l.startswith(("OLDER", "LABEL"))], self.seen)
        self.assertEqual(self.proc.wait(timeout=20), 0, self.stderr)
        errors = "\n".join(self.stderr)
        self.assertIn("RuntimeError: raised in a callback", errors)
        self.assertNotIn("SystemError", errors)
        self.assertEqual(errors.count("RuntimeError"), 1, errors)

    def test_quick_plot_opens_the_screen(self):
        self.start(SCREEN_PLOT)
        self.assertEqual(self.next_line("OPEN"), "OPEN 2 XWIN")
        out = subprocess.run(["xdotool", "search", "--sync", "--name",
                              "^TORVEX 1 / Click MB2 or MB3 to continue"],
                             env=self.env, capture_output=True, text=True, timeout=30)
        window = out.stdout.split()[0]
        self.xdotool("mousemove", "--window", window, "100", "100", "click", "2")
        self.assertEqual(self.next_line("LEVEL"), "LEVEL 0")
        self.assertEqual(self.proc.wait(timeout=20), 0, self.stderr)


if __name__ == "__main__":
    unittest.main()
