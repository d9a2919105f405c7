"""TORVEX, the plotting library, as installed by pip.

The package holds the extension module and the library's installation data
(device table, fonts, map files, logo pictures) in its folder "data". Unless
TORVEX names another installation root, the library reads the package's own
data; the package then stands for the extension module itself, so that
`import torvex` gives the same module as an installation made by CMake.
"""
import os
import sys

os.environ.setdefault("TORVEX", os.path.join(os.path.dirname(os.path.abspath(__file__)), "data"))

from . import torvex as _module  # noqa: E402

sys.modules[__name__] = _module
