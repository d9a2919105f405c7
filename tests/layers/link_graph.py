"""Compares the calls between the library's layers with the declared layers.

Reads the manifest the build writes (per layer: its folder, the layers it
depends on, the port headers it implements and its object files) and the
symbols of each object file (nm). A symbol that a layer's objects use but
do not define, and that another layer defines, is an edge of the link
graph. An edge is declared when the defining layer is one the using layer
depends on, or when the symbol is a routine of a port header that the
defining layer implements and the using layer sees (a header of its own
folder or of a layer it depends on). Every other edge is printed, and the
test fails.

    python3 link_graph.py MANIFEST LIB_DIR NM CXXFILT
"""
import re
import subprocess
import sys

DEFINED = set("TDBRVWuGSi")
UNDEFINED = set("Uw")


def read_manifest(path):
    layers = {}
    current = None
    with open(path) as f:
        for line in f:
            key, _, rest = line.rstrip("\n").partition(" ")
            if key == "layer":
                current = {"depends": [], "ports": [], "objects": []}
                layers[rest] = current
            elif current is not None and key in current:
                current[key] = rest.split()
    return layers


def symbols(nm, objects):
    """The global symbols the objects define and those they use."""
    defined, used = set(), set()
    out = subprocess.run([nm, "-P", "-g"] + objects, check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or parts[0].endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind in DEFINED:
            defined.add(name)
        elif kind in UNDEFINED:
            used.add(name)
    return defined, used - defined


def demangle(cxxfilt, names):
    names = sorted(names)
    out = subprocess.run([cxxfilt], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def routine_name(demangled):
    """The name of a routine without its namespace and parameters."""
    head = demangled.split("(", 1)[0]
    return re.split(r"::|\s", head)[-1]


def declared_routines(header):
    """The routines a header declares: each name before an opening parenthesis."""
    with open(header) as f:
        text = f.read()
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
    return set(re.findall(r"\b([A-Za-z_]\w*)\s*\(", text))


def main():
    manifest, lib, nm, cxxfilt = sys.argv[1:5]
    layers = read_manifest(manifest)
    owners = {}
    uses = {}
    for name, layer in layers.items():
        defined, used = symbols(nm, layer["objects"])
        uses[name] = used
        for symbol in defined:
            owners.setdefault(symbol, set()).add(name)
    # The port routines each layer implements, by the folder of the header.
    ports = {name: [(p.split("/", 1)[0], declared_routines(f"{lib}/{p}")) for p in layer["ports"]]
             for name, layer in layers.items()}
    names = demangle(cxxfilt, set().union(*uses.values()))
    bad = []
    for name, used in uses.items():
        sees = {name, *layers[name]["depends"]}
        for symbol in used:
            defining = owners.get(symbol, set()) - {name}
            if not defining or defining & sees:
                continue
            routine = routine_name(names[symbol])
            if any(folder in sees and routine in routines
                   for owner in defining for folder, routines in ports[owner]):
                continue
            bad.append(f"{name} -> {', '.join(sorted(defining))}: {names[symbol]}")
    if not layers:
        print("no layers in the manifest")
        return 1
    for line in sorted(bad):
        print(line)
    if bad:
        print(f"{len(bad)} calls between layers that the layers do not declare")
        return 1
    print(f"{len(layers)} layers: every call between them is declared")
    return 0


if __name__ == "__main__":
    sys.exit(main())
