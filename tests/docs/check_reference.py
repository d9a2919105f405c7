#!/usr/bin/env python3
"""Check docs/reference against include/torvex.h and binding/signatures.txt.

Every public routine of the header must have exactly one entry (a "### name"
heading) in the reference pages; every entry must name a routine of the header
or a method of the module alone; the entry's first C block must hold the
header's prototype (whitespace aside); the entry must have a "Python: " line
whose call has the method's argument count (or says "no Python method" where
the routine has none) and a "Levels: " line.  When the index page README.md
exists, it must link every entry to its page, and nothing else.

Usage: check_reference.py [--root DIR] [--docs DIR] [--allow-missing]
Prints one line per problem and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

TOKEN = re.compile(r"\w+|[^\s\w]")


def normalise(text):
    """A declaration as its tokens joined by single blanks."""
    return " ".join(TOKEN.findall(text))


def header_prototypes(path):
    """{name: normalised prototype} of the routines the header exports."""
    text = open(path, encoding="utf-8").read()
    push = text.find("#pragma GCC visibility push(default)")
    pop = text.find("#pragma GCC visibility pop")
    if push >= 0 and pop > push:
        text = text[push:pop]
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"^\s*#.*$", " ", text, flags=re.M)
    protos, problems = {}, []
    for decl in text.split(";"):
        decl = " ".join(decl.split())
        m = re.match(r"^([\w\s\*]+?)\b([A-Za-z_]\w*)\s*\((.*)\)$", decl)
        if not m:
            continue
        name, norm = m.group(2), normalise(decl + ";")
        if name in protos and protos[name] != norm:
            problems.append("header: %s is declared twice with different prototypes" % name)
        protos.setdefault(name, norm)
    return protos, problems


def signatures(path):
    """{method: (family, [argument names])} from signatures.txt."""
    out = {}
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fields = [f.strip() for f in line.split("|")]
        if len(fields) < 5:
            continue
        args = [] if fields[2] == "-" else split_args(fields[2])
        out[fields[0]] = (fields[1], args)
    return out


def split_args(text):
    """Arguments of a call, split at commas outside brackets."""
    args, depth, cur = [], 0, ""
    for ch in text:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        if ch == "," and depth == 0:
            args.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        args.append(cur.strip())
    return args


def call_text(line, name):
    """The text between the parentheses of torvex.name(...) in line, or None."""
    at = line.find("torvex.%s(" % name)
    if at < 0:
        return None
    i = at + len("torvex.%s(" % name)
    depth, start = 1, i
    while i < len(line):
        if line[i] == "(":
            depth += 1
        elif line[i] == ")":
            depth -= 1
            if depth == 0:
                return line[start:i]
        i += 1
    return None


def read_entries(docs):
    """[(page, name, [lines])] for every ### heading of the reference pages."""
    entries = []
    for page in sorted(os.listdir(docs)):
        if not page.endswith(".md") or page == "README.md":
            continue
        lines = open(os.path.join(docs, page), encoding="utf-8").read().split("\n")
        current = None
        for line in lines:
            if line.startswith("### "):
                current = (page, line[4:].strip(), [])
                entries.append(current)
            elif line.startswith("## ") or line.startswith("# "):
                current = None
            elif current is not None:
                current[2].append(line)
    return entries


def first_c_block(lines):
    inside, block = False, []
    for line in lines:
        if line.strip().startswith("```"):
            if inside:
                return block
            if line.strip() == "```c":
                inside = True
            continue
        if inside:
            block.append(line)
    return None


def check_entry(page, name, lines, protos, sigs, problems):
    where = "%s: %s" % (page, name)
    module_only = name in sigs and sigs[name][0] in ("quick-plot", "keyword-variable")
    if name not in protos and not module_only:
        problems.append("%s: entry names no routine of the header" % where)
        return
    if name in protos:
        block = first_c_block(lines)
        if block is None:
            problems.append("%s: no C prototype block" % where)
        else:
            if len([b for b in block if b.strip()]) != 1:
                problems.append("%s: the prototype block must hold one line" % where)
            if normalise(" ".join(block)) != protos[name]:
                problems.append("%s: prototype differs from the header: %s" % (where, " ".join(block).strip()))
    py = [l for l in lines if l.startswith("Python: ")]
    if not py:
        problems.append("%s: no 'Python: ' line" % where)
    elif name in sigs:
        family, args = sigs[name]
        if family == "no-method":
            if "no Python method" not in py[0]:
                problems.append("%s: the routine has no method; say 'no Python method'" % where)
        else:
            inner = call_text(py[0], name)
            if inner is None:
                problems.append("%s: the Python line has no call torvex.%s(...)" % (where, name))
            else:
                given = split_args(inner)
                optional = sum(1 for a in args if a.split()[-1:] == ["opt"])
                if not len(args) - optional <= len(given) <= len(args):
                    problems.append("%s: the Python call has %d arguments, the method takes %d"
                                    % (where, len(given), len(args)))
    else:
        problems.append("%s: no method in signatures.txt (not even no-method)" % where)
    if not any(re.match(r"^Levels: [0-3]", l) for l in lines):
        problems.append("%s: no 'Levels: ' line starting with a level 0-3" % where)


def check_index(docs, entries, problems):
    path = os.path.join(docs, "README.md")
    if not os.path.exists(path):
        return
    text = open(path, encoding="utf-8").read()
    links = {}
    for name, page, anchor in re.findall(r"\[`([\w]+)`\]\(([\w.-]+\.md)#([\w-]+)\)", text):
        links.setdefault(name, set()).add((page, anchor))
    for page, name, _ in entries:
        if (page, name.lower()) not in links.get(name, set()):
            problems.append("README.md: no link [`%s`](%s#%s)" % (name, page, name.lower()))
    known = {(p, n.lower()) for p, n, _ in entries}
    for name, targets in links.items():
        for target in targets:
            if target not in known:
                problems.append("README.md: link to %s#%s, which is no entry" % target)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--docs", help="reference folder (default ROOT/docs/reference)")
    parser.add_argument("--allow-missing", action="store_true",
                        help="do not report routines without an entry")
    opts = parser.parse_args(argv)
    docs = opts.docs or os.path.join(opts.root, "docs", "reference")
    protos, problems = header_prototypes(os.path.join(opts.root, "include", "torvex.h"))
    sigs = signatures(os.path.join(opts.root, "binding", "signatures.txt"))
    entries = read_entries(docs) if os.path.isdir(docs) else []
    seen = {}
    for page, name, lines in entries:
        if name in seen:
            problems.append("%s: %s has an entry in %s already" % (page, name, seen[name]))
            continue
        seen[name] = page
        check_entry(page, name, lines, protos, sigs, problems)
    if not opts.allow_missing:
        for name in sorted(protos):
            if name not in seen:
                problems.append("%s has no entry in the reference" % name)
    check_index(docs, entries, problems)
    for p in problems:
        print(p)
    print("%d routines in the header, %d entries, %d problems" % (len(protos), len(entries), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
