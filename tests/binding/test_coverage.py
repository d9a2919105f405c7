"""The module covers the library: every routine of torvex.h has its method, and the
module has no method outside the signature list."""

import os
import pathlib
import unittest

import torvex

from binding_support import declared_routines, header_path, module_only_needs, signature_entries


class Coverage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        entries = signature_entries()
        cls.methods = [n for n, family in entries if family != "no-method"]
        cls.no_method = {n for n, family in entries if family == "no-method"}
        cls.module = {n for n in dir(torvex) if not n.startswith("__")}

    def test_signature_list(self):
        self.assertEqual(len(self.methods), 606)
        self.assertEqual(len(set(self.methods)), len(self.methods))
        self.assertFalse(self.no_method & set(self.methods))

    # Public routines that the module's method table leaves out: the patch
    # level of the library has no method, nor the logo setters colrql and
    # rqlcor (rqlclr and rqlpos do their work).
    NOT_IN_MODULE = {"getplv", "colrql", "rqlcor"}

    def test_every_routine_has_its_method(self):
        declared = declared_routines(header_path())
        self.assertTrue(declared, f"no routine found in {header_path()}")
        missing = sorted(declared - self.no_method - self.module - self.NOT_IN_MODULE)
        self.assertEqual(missing, [], "routines of torvex.h without a method")

    # The methods of the module alone.
    MODULE_ONLY = ["plot", "scattr", "plot3", "surf3", "surface", "surshade", "contour",
                   "conshade", "setvar"]

    def test_module_only_methods(self):
        entries = signature_entries()
        self.assertEqual([n for n, f in entries if f in ("quick-plot", "keyword-variable")],
                         self.MODULE_ONLY)
        # Each is in the module as soon as the library routines it calls are:
        # with every routine of the library built, all nine are, beside the
        # 597 wrappers of library routines.
        declared = declared_routines(header_path())
        for name, needs in module_only_needs().items():
            with self.subTest(name):
                if set(needs) <= declared:
                    self.assertIn(name, self.module)
        self.assertTrue({"plot", "scattr", "plot3", "surf3", "setvar", "swgcb", "swgcbk"} <= self.module)

    def test_exceptions_have_no_method(self):
        self.assertFalse(self.NOT_IN_MODULE & self.module)
        self.assertTrue(self.NOT_IN_MODULE <= self.no_method)

    def test_only_known_methods(self):
        self.assertEqual(sorted(self.module - set(self.methods)), [])
        for name in self.module:
            self.assertTrue(callable(getattr(torvex, name)), name)

    def test_module_matches_the_generated_list(self):
        listing = os.environ.get("TORVEX_METHOD_LIST")
        if not listing:
            self.skipTest("TORVEX_METHOD_LIST not given")
        names = pathlib.Path(listing).read_text().split()
        self.assertEqual(set(names), self.module)
        order = [n for n in self.methods if n in self.module]
        self.assertEqual(names, order, "the table follows the order of the signature list")


if __name__ == "__main__":
    unittest.main()
