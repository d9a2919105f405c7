"""The methods of the file formats, output options, inclusion and file units."""

import unittest

import torvex

from binding_support import InTempDir


class Formats(InTempDir):
    def plot(self, device, name):
        torvex.metafl(device)
        torvex.setfil(name)
        torvex.tvxini()
        torvex.errmod("PROT", "OFF")
        self.assertEqual(torvex.getfil(), name)
        self.assertEqual(torvex.getmfl(), device)

    def test_a_cgm_plot_is_included_into_a_windows_metafile(self):
        torvex.cgmpic("first")
        torvex.cgmver(4)
        torvex.cgmbgd(1.0, 1.0, 0.0)
        self.plot("CGM", "in.cgm")
        torvex.graf(0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0)
        torvex.endgrf()
        torvex.tvxfin()
        with open("in.cgm", "rb") as f:
            data = f.read()
        self.assertEqual(data[:2], b"\x00\x3f")
        self.assertIn(b"first", data)
        self.assertEqual(len(data) % 80, 0)

        torvex.wmfmod("PLAC", "FORM")
        torvex.filbox(100, 100, 1000, 800)
        torvex.filclr("NONE")
        self.plot("WMF", "out.wmf")
        torvex.incfil("in.cgm")
        torvex.tvxfin()
        with open("out.wmf", "rb") as f:
            self.assertEqual(f.read(4), b"\xd7\xcd\xc6\x9a")

    def test_file_units_report_status_codes(self):
        self.assertEqual(torvex.openfl("u.bin", 3, 1), 0)
        self.assertEqual(torvex.writfl(3, b"0123456789", 10), 10)
        self.assertEqual(torvex.tellfl(3), 10)
        self.assertEqual(torvex.posifl(3, 2), 0)
        self.assertEqual(torvex.skipfl(3, 1), 0)
        self.assertEqual(torvex.tellfl(3), 3)
        self.assertEqual(torvex.closfl(3), 0)
        self.assertEqual(torvex.tellfl(3), -1)
        self.assertEqual(torvex.bitsi4(8, 0xFF, 24, 0, 24), 0xFF)

    def test_settings_and_hand_over_without_a_plot(self):
        torvex.filmod("DELE")
        torvex.hworig(10, 20)
        torvex.hwpage(2000, 1000)
        torvex.symfil("POST", "KEEP")  # no plot: warning 20, nothing started


if __name__ == "__main__":
    unittest.main()
