"""Benchmark of the Python module's array input: 1,000,000 points handed to
a method as numpy arrays of float32, float64 and int64, as array.array of
'f' and 'd', and as a list of floats.

The method is moment(x, n, "MEAN"): it converts its one array and then only
sums it, so the conversion is most of the call.  The library's own work, the
same routine called through ctypes on the float32 values in place, is timed
on its own and subtracted: what remains is the conversion (and the call).
Each case is timed for several rounds in turn, and its median is reported.
Targets: float32 converted in under 5 ms, float64 in under 10 ms.

Usage: python3 bench/module_bench.py [--build DIR] [--points N] [--rounds R]

The interpreter needs numpy and the module's ABI (Debian's python3 loads a
module built for the same 3.11); --build names the build tree whose module
(DIR/python), installation root (DIR/root) and shared library
(DIR/libtorvex.so) are used, else the module comes from PYTHONPATH and
TORVEX and the library from --library.
"""

import argparse
import array
import ctypes
import os
import statistics
import sys
import time


def parse():
    p = argparse.ArgumentParser(description="time the module's conversion of array arguments")
    p.add_argument("--build", help="build tree with python/, root/ and libtorvex.so")
    p.add_argument("--library", help="the shared library for the library's own work")
    p.add_argument("--points", type=int, default=1000000)
    p.add_argument("--rounds", type=int, default=25)
    a = p.parse_args()
    if not 2 <= a.points <= 20000000 or not 1 <= a.rounds <= 1000:
        p.error("2 to 20000000 points, 1 to 1000 rounds")
    return a


def median_ms(f, rounds):
    times = []
    for _ in range(rounds):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return 1000.0 * statistics.median(times)


def main():
    a = parse()
    library = a.library
    if a.build:
        build = os.path.abspath(a.build)
        sys.path.insert(0, os.path.join(build, "python"))
        os.environ.setdefault("TORVEX", os.path.join(build, "root"))
        library = library or os.path.join(build, "libtorvex.so")
    import numpy as np
    import torvex

    n = a.points
    # Whole numbers, which every input type holds exactly, so that every
    # input gives the same mean.
    whole = np.arange(n, dtype=np.int64) % 1000
    values = whole.astype(np.float64)
    f32 = values.astype(np.float32)
    cases = [
        ("numpy float32", f32),
        ("numpy float64", values),
        ("numpy int64", whole),
        ("array.array 'f'", array.array("f", f32.tobytes())),
        ("array.array 'd'", array.array("d", values.tobytes())),
        ("list of float", values.tolist()),
    ]

    own = None
    expected = None
    if library and os.path.exists(library):
        lib = ctypes.CDLL(library)
        lib.moment.restype = ctypes.c_float
        lib.moment.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p]
        pointer = f32.ctypes.data
        expected = lib.moment(pointer, n, b"MEAN")
        own = median_ms(lambda: lib.moment(pointer, n, b"MEAN"), a.rounds)

    print("moment(x, %d, \"MEAN\") through the module, median of %d rounds; Python %s, numpy %s"
          % (n, a.rounds, sys.version.split()[0], np.__version__))
    if own is None:
        print("library's own work: not measured (no shared library; give --build or --library)")
    else:
        print("library's own work (ctypes, float32 in place): %8.3f ms" % own)
    print()
    print("%-18s %10s %14s  %s" % ("input", "call ms", "conversion ms", "target"))
    targets = {"numpy float32": 5.0, "numpy float64": 10.0}
    all_met = True
    for name, x in cases:
        got = torvex.moment(x, n, "MEAN")
        if expected is not None and got != expected:
            print("%-18s gives %r, not %r" % (name, got, expected))
            all_met = False
            continue
        rounds = a.rounds if not isinstance(x, list) else max(1, min(a.rounds, 7))
        call = median_ms(lambda: torvex.moment(x, n, "MEAN"), rounds)
        conversion = call - own if own is not None else call
        target = targets.get(name)
        verdict = ""
        if target is not None:
            met = own is not None and conversion < target
            all_met = all_met and met
            verdict = "under %g ms: %s" % (target, "met" if met else "not met")
        print("%-18s %10.3f %14.3f  %s" % (name, call, conversion, verdict))
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
