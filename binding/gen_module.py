#!/usr/bin/env python3
"""Generates the method wrappers and the method table of the module "torvex".

Reads the signature list (signatures.txt), the library's public header
(include/torvex.h) and the hand-written module sources, and writes into the
output directory:

  torvexmodule_gen.cpp  a wrapper torvex_<name> for every generated method whose
                        routine the header declares, and the table TorvexMethods
                        (in signature-list order) of every method compiled in;
  torvex_methods.h      TORVEX_HAVE_<routine> for every declared routine and
                        TORVEX_ENABLE_<method> for every hand-written method that
                        is compiled in;
  torvex_methods.txt    the names of the methods compiled in, one per line.

It fails (exit status 1, with a message per fault) when the header declares a
routine that has no entry in the signature list, when a declared routine's
parameters do not match its entry, or when a declared routine's method is to be
written by hand and no hand-written source defines it: so no routine of the
library is without its method.
"""

import argparse
import os
import re
import sys

FAMILIES_LIBRARY = {"plain", "query", "array", "special", "callback"}
FAMILIES_MODULE = {"keyword-variable", "quick-plot"}
FAMILY_NONE = "no-method"
ALL_FAMILIES = FAMILIES_LIBRARY | FAMILIES_MODULE | {FAMILY_NONE}

SCALAR_KINDS = {"i", "h", "f", "s", "p", "O"}
SEQ_KINDS = {"F": 1, "I": 1, "L": 1, "M": 2, "M3": 3}
RESULT_KINDS = {"i", "h", "f", "s", "p", "y"}
MODULE_COUNTS = {"nspline"}    # module statics usable in counts


class SignatureError(Exception):
    pass


# ---------------------------------------------------------------------------
# Count expressions: identifiers, integers, + and *, parentheses.

class Expr:
    def __init__(self, text):
        self.text = text.strip()
        self.tokens = re.findall(r"\d+|[A-Za-z_]\w*|[+*()]|\S", self.text)
        self.pos = 0
        self.tree = self._sum()
        if self.pos != len(self.tokens):
            raise SignatureError(f"bad count expression '{text}'")

    def _peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else None

    def _sum(self):
        node = self._product()
        while self._peek() == "+":
            self.pos += 1
            node = ("+", node, self._product())
        return node

    def _product(self):
        node = self._atom()
        while self._peek() == "*":
            self.pos += 1
            node = ("*", node, self._atom())
        return node

    def _atom(self):
        tok = self._peek()
        if tok is None:
            raise SignatureError(f"bad count expression '{self.text}'")
        self.pos += 1
        if tok == "(":
            node = self._sum()
            if self._peek() != ")":
                raise SignatureError(f"bad count expression '{self.text}'")
            self.pos += 1
            return node
        if tok.isdigit():
            return ("num", tok)
        if re.fullmatch(r"[A-Za-z_]\w*", tok):
            return ("id", tok)
        raise SignatureError(f"bad count expression '{self.text}'")

    def names(self, node=None):
        node = self.tree if node is None else node
        if node[0] == "id":
            return {node[1]}
        if node[0] == "num":
            return set()
        return self.names(node[1]) | self.names(node[2])

    def cpp(self, node=None):
        """C++ text of the value as a 64-bit count that never wraps."""
        node = self.tree if node is None else node
        if node[0] == "num":
            return f"{node[1]}LL"
        if node[0] == "id":
            return f"static_cast<long long>({node[1]})"
        fn = "tvx::size_add" if node[0] == "+" else "tvx::size_mul"
        return f"{fn}({self.cpp(node[1])}, {self.cpp(node[2])})"


# ---------------------------------------------------------------------------
# The signature list.

class Arg:
    def __init__(self, name, kind, dims, out, outcount, alloc, optional):
        self.name, self.kind, self.dims = name, kind, dims
        self.out, self.outcount, self.alloc, self.optional = out, outcount, alloc, optional

    @property
    def is_sequence(self):
        return self.kind in SEQ_KINDS


class Entry:
    def __init__(self, lineno, name, family, args, call, hand, results, tuple_result, notes):
        self.lineno, self.name, self.family = lineno, name, family
        self.args, self.call, self.hand = args, call, hand
        self.results, self.tuple_result, self.notes = results, tuple_result, notes

    @property
    def library_backed(self):
        return self.family in FAMILIES_LIBRARY


def split_top(text, sep=","):
    """Splits at separators outside brackets and parentheses."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts if p.strip()]


def parse_arg(text):
    words = text.split()
    if len(words) < 2:
        raise SignatureError(f"argument '{text}' needs a name and a kind")
    name, kind_text, mods = words[0], words[1], words[2:]
    if not re.fullmatch(r"[a-z_]\w*", name):
        raise SignatureError(f"bad argument name '{name}'")
    m = re.fullmatch(r"(M3|[FILMy])\[(.*)\]", kind_text)
    dims = []
    if m:
        kind = m.group(1)
        dims = [Expr(d) for d in split_top(m.group(2))]
        want = 1 if kind == "y" else SEQ_KINDS[kind]
        if len(dims) != want:
            raise SignatureError(f"'{kind_text}' needs {want} count(s)")
    elif kind_text in SCALAR_KINDS:
        kind = kind_text
    else:
        raise SignatureError(f"unknown argument kind '{kind_text}'")
    out, outcount, alloc, optional = False, None, None, False
    for mod in mods:
        if mod == "out":
            out = True
        elif mod.startswith("out="):
            out, outcount = True, Expr(mod[4:])
        elif mod.startswith("alloc="):
            alloc = Expr(mod[6:])
        elif mod == "opt":
            optional = True
        else:
            raise SignatureError(f"unknown modifier '{mod}'")
    if (out or alloc) and kind not in SEQ_KINDS:
        raise SignatureError(f"'{name}': out and alloc apply to sequences only")
    arg = Arg(name, kind, dims, out, outcount, alloc, optional)
    arg.text = " ".join(words)
    return arg


def parse_results(text):
    text = text.strip()
    if text == "None":
        return [], False
    tuple_result = text.startswith("(")
    if tuple_result:
        if not text.endswith(")"):
            raise SignatureError(f"bad result '{text}'")
        text = text[1:-1]
    items = []
    for part in split_top(text):
        words = part.split()
        if len(words) != 2 or words[0] not in RESULT_KINDS:
            raise SignatureError(f"bad result item '{part}'")
        items.append((words[0], words[1]))
    if len(items) > 1 and not tuple_result:
        raise SignatureError("several results must be written as a tuple")
    return items, tuple_result


def parse_notes(text):
    notes = {"pos": [], "local": [], "work": [], "buffer": [], "needs": [], "unclear": [],
             "reason": [], "later": []}
    for part in [p.strip() for p in text.split(";") if p.strip()]:
        key, eq, value = part.partition("=")
        key, value = key.strip(), value.strip()
        if not eq or key not in notes:
            raise SignatureError(f"unknown note '{part}'")
        if key == "pos":
            notes["pos"] += [Expr(v) for v in value.split(",")]
        elif key == "local":
            words = value.split()
            if len(words) != 2 or words[1] not in ("i", "f"):
                raise SignatureError(f"bad local '{value}'")
            notes["local"].append((words[0], words[1]))
        elif key == "work":
            m = re.fullmatch(r"(\w+)\s+([IF])\[(.*)\]", value)
            if not m:
                raise SignatureError(f"bad work array '{value}'")
            notes["work"].append((m.group(1), m.group(2), Expr(m.group(3))))
        elif key == "buffer":
            m = re.fullmatch(r"(\w+)\s+(\d+)", value)
            if not m:
                raise SignatureError(f"bad buffer '{value}'")
            notes["buffer"].append((m.group(1), int(m.group(2))))
        elif key == "needs":
            notes["needs"] += [v.strip() for v in value.split(",") if v.strip()]
        else:
            notes[key].append(value)
    return notes


def parse_signatures(path):
    entries, names = [], set()
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{lineno}"
            fields = [x.strip() for x in line.split("|")]
            if len(fields) not in (5, 6):
                raise SignatureError(f"{where}: expected 5 or 6 fields separated by '|'")
            name, family, args_text, call_text, result_text = fields[:5]
            try:
                if not re.fullmatch(r"[a-z][a-z0-9_]*", name):
                    raise SignatureError(f"bad name '{name}'")
                if name in names:
                    raise SignatureError(f"'{name}' occurs twice")
                if family not in ALL_FAMILIES:
                    raise SignatureError(f"unknown family '{family}'")
                args = [] if args_text == "-" else [parse_arg(a) for a in split_top(args_text)]
                if len({a.name for a in args}) != len(args):
                    raise SignatureError("argument names must differ")
                hand = call_text.startswith("hand(") or family in FAMILIES_MODULE | {FAMILY_NONE, "callback"}
                call = []
                if not hand and call_text != "-":
                    call = split_top(call_text)
                results, tuple_result = parse_results(result_text)
                notes = parse_notes(fields[5] if len(fields) == 6 else "")
                entry = Entry(lineno, name, family, args, call, hand, results, tuple_result, notes)
                if not hand:
                    validate_generated(entry)
            except SignatureError as e:
                raise SignatureError(f"{where}: {name}: {e}") from None
            names.add(name)
            entries.append(entry)
    return entries


def validate_generated(e):
    """Checks that a generated entry refers only to what it declares."""
    ints = {a.name for a in e.args if a.kind in ("i", "h")}
    locals_ = {n: k for n, k in e.notes["local"]}
    call_refs = set()
    for tok in e.call:
        if tok.startswith("&"):
            locals_.setdefault(tok[1:], None)
            call_refs.add(tok[1:])
        else:
            call_refs.add(tok)
    for kind, name in e.results:
        if name in locals_ and locals_[name] is None:
            if kind not in ("i", "f", "h"):
                raise SignatureError(f"result variable '{name}' must be i or f")
            locals_[name] = "i" if kind == "h" else kind
    for name, kind in locals_.items():
        if kind is None:
            raise SignatureError(f"result variable '&{name}' has no kind (give it a result or a local note)")
    argnames = {a.name for a in e.args}
    reserved = {"args", "ret", "conversions", "writebacks"} | MODULE_COUNTS
    clash = (argnames | set(locals_)) & reserved
    if clash or set(locals_) & argnames:
        raise SignatureError(f"names {', '.join(sorted(clash or set(locals_) & argnames))} "
                             f"clash with the wrapper's own names")
    buffers = {n for n, _ in e.notes["buffer"]}
    works = {n for n, _, _ in e.notes["work"]}
    for tok in e.call:
        ref = tok[1:] if tok.startswith("&") else tok
        if tok == "@legend" or ref in locals_ and tok.startswith("&"):
            continue
        if ref not in argnames | buffers | works:
            raise SignatureError(f"the call names '{tok}', which is no argument, buffer or work array")
    for kind, name in e.results:
        if name != "ret" and name not in locals_ and name not in buffers:
            raise SignatureError(f"result '{name}' is neither 'ret' nor a variable of the call")
        if name in buffers and kind not in ("s", "p"):
            raise SignatureError(f"buffer result '{name}' must be s or p")
    counts = ints | MODULE_COUNTS | {n for n, k in locals_.items() if k == "i"}
    exprs = [d for a in e.args for d in a.dims] + e.notes["pos"] + [w[2] for w in e.notes["work"]]
    exprs += [a.outcount for a in e.args if a.outcount] + [a.alloc for a in e.args if a.alloc]
    for x in exprs:
        unknown = x.names() - counts
        if unknown:
            raise SignatureError(f"count '{x.text}' uses {', '.join(sorted(unknown))}, which is no int")
    for a in e.args:
        if a.kind == "O" or a.optional:
            raise SignatureError(f"argument '{a.name}': objects and optional arguments need a hand-written method")
        if (a.is_sequence or a.kind == "y") and a.name not in call_refs:
            raise SignatureError(f"sequence '{a.name}' is not passed to the routine")
    e.locals = locals_


# ---------------------------------------------------------------------------
# The library header.

TYPE_WORDS = {"void", "char", "short", "int", "long", "float", "double", "signed", "unsigned",
              "FILE", "size_t", "bool", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t",
              "uint32_t", "int64_t", "uint64_t"}
QUALIFIERS = {"const", "volatile", "struct", "restrict", "__restrict", "__restrict__"}
INTEGRAL = {"int", "long", "short", "signed", "unsigned", "unsigned int", "signed int", "long int",
            "short int", "long long", "long long int", "unsigned long", "unsigned short",
            "unsigned long long", "int16_t", "int32_t", "int64_t", "uint16_t", "uint32_t",
            "uint64_t", "size_t"}
FLOATING = {"float", "double"}
BYTE_BASES = {"char", "signed char", "unsigned char", "void", "int8_t", "uint8_t"}


class Param:
    def __init__(self, text):
        self.text = text
        if "(" in text:
            self.fnptr, self.base, self.ptr = True, "", 0
            return
        self.fnptr = False
        toks = re.findall(r"[A-Za-z_]\w*|\*|\[|\]", text)
        ptr = toks.count("*") + toks.count("[")
        idents = [t for t in toks if re.fullmatch(r"[A-Za-z_]\w*", t)]
        words = [t for t in idents if t not in QUALIFIERS]
        if len(words) >= 2 and words[-1] not in TYPE_WORDS:
            words = words[:-1]      # the parameter's name
        self.base = " ".join(words)
        self.ptr = ptr
        self.const = "const" in idents

    def describe(self):
        return self.text.strip()


class Proto:
    def __init__(self, name, ret, params, where):
        self.name, self.ret, self.params, self.where = name, ret, params, where


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def parse_header(path):
    with open(path, encoding="latin-1") as f:
        text = strip_comments(f.read())
    macros = set()
    kept = []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("#"):
            full = line
            while full.endswith("\\") and i + 1 < len(lines):
                i += 1
                full = full[:-1] + lines[i]
            m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)(\s|$)", full)
            if m:
                macros.add(m.group(1))
            kept.append("")
        else:
            kept.append(line)
        i += 1
    text = "\n".join(kept)
    text = re.sub(r'extern\s+"C"\s*\{', " ", text)   # the block's closing brace is dropped below
    text = re.sub(r'extern\s+"C"', " ", text)

    # Statements at brace depth 0; a statement with a body (struct, inline
    # function) is no declaration of a routine.
    protos = {}
    stmt, depth, had_body, lineno, start = "", 0, False, 1, 1
    for ch in text:
        if ch == "\n":
            lineno += 1
        if ch == "{":
            depth += 1
            had_body = True
            continue
        if ch == "}":
            if depth == 0:       # end of an extern "C" block
                stmt, had_body = "", False
                continue
            depth -= 1
            if depth == 0 and not stmt.strip().startswith(("typedef", "struct", "enum", "union")):
                stmt, had_body = "", False
            continue
        if depth > 0:
            continue
        if ch == ";":
            if not had_body:
                add_declaration(stmt, macros, protos, f"{path}:{start}")
            stmt, had_body = "", False
            continue
        if not stmt.strip():
            start = lineno
        stmt += ch
    return protos


def add_declaration(stmt, macros, protos, where):
    s = " ".join(stmt.split())
    if not s or "(" not in s or s.startswith(("typedef", "using", "template", "namespace")):
        return
    s = re.sub(r"__attribute__\s*\(\(.*?\)\)", " ", s)
    m = re.match(r"^(.*?)\b([A-Za-z_]\w*)\s*\((.*)\)\s*((?:noexcept|throw\s*\(\s*\))\s*)?$", s)
    if not m:
        return
    ret_words = [w for w in re.findall(r"[A-Za-z_]\w*|\*", m.group(1)) if w not in macros and w != "extern"
                 and w != "inline" and w != "static"]
    if not ret_words:
        return        # a macro call or a constructor-like line, not a routine
    name = m.group(2)
    params_text = m.group(3).strip()
    params = [] if params_text in ("", "void") else [Param(p) for p in split_top(params_text)]
    protos[name] = Proto(name, Param(" ".join(ret_words)), params, where)


def scan_handwritten(paths):
    found = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for lineno, line in enumerate(f, 1):
                m = re.match(r"\s*TORVEX_METHOD\(\s*([a-z0-9_]+)\s*\)", line)
                if m:
                    found.setdefault(m.group(1), f"{path}:{lineno}")
    return found


# ---------------------------------------------------------------------------
# Checks of an entry against the routine's declaration.

def expected_param(entry, tok):
    """What the routine must take for one argument of the call: (class, text)."""
    if tok == "@legend":
        return "text", "char*"
    ref = tok[1:] if tok.startswith("&") else tok
    if tok.startswith("&"):
        kind = entry.locals[ref]
        return ("int_ptr", "int*") if kind == "i" else ("float_ptr", "float*")
    for name, _ in entry.notes["buffer"]:
        if name == ref:
            return "text", "char*"
    for name, kind, _ in entry.notes["work"]:
        if name == ref:
            return ("int_ptr", "int*") if kind == "I" else ("float_ptr", "float*")
    arg = next(a for a in entry.args if a.name == ref)
    return {"i": ("int", "int"), "h": ("int", "a 16-bit int"), "f": ("float", "float"),
            "s": ("text", "const char*"), "p": ("text", "const char*"),
            "y": ("bytes", "a byte pointer"), "F": ("float_ptr", "float*"),
            "M": ("float_ptr", "float*"), "M3": ("float_ptr", "float*"),
            "I": ("int_ptr", "int*"), "L": ("int_ptr", "int*")}[arg.kind]


def param_fits(cls, p):
    if p.fnptr:
        return False
    if cls == "int":
        return p.ptr == 0 and p.base in INTEGRAL
    if cls == "float":
        return p.ptr == 0 and p.base in FLOATING
    if cls == "text":
        return p.ptr == 1 and p.base == "char"
    if cls == "bytes":
        return p.ptr == 1 and p.base in BYTE_BASES
    if cls == "float_ptr":
        return p.ptr == 1 and p.base == "float"
    if cls == "int_ptr":
        return p.ptr == 1 and p.base in ("int", "int32_t")
    return False


def check_entry(entry, proto):
    faults = []
    if len(entry.call) != len(proto.params):
        faults.append(f"{proto.where}: {entry.name} takes {len(proto.params)} argument(s), "
                      f"the signature list passes {len(entry.call)}")
        return faults
    for i, (tok, p) in enumerate(zip(entry.call, proto.params), 1):
        cls, want = expected_param(entry, tok)
        if not param_fits(cls, p):
            faults.append(f"{proto.where}: {entry.name} argument {i} is declared '{p.describe()}', "
                          f"the signature list passes {want} ({tok})")
        elif cls == "text" and not p.const and any(a.name == tok for a in entry.args):
            faults.append(f"{proto.where}: {entry.name} argument {i} is declared '{p.describe()}': "
                          f"a routine that writes into a text needs a buffer in the signature list, "
                          f"not the script's text ({tok})")
    for kind, name in entry.results:
        if name != "ret":
            continue
        r = proto.ret
        ok = {"i": r.ptr == 0 and r.base in INTEGRAL, "h": r.ptr == 0 and r.base in INTEGRAL,
              "f": r.ptr == 0 and r.base in FLOATING,
              "s": r.ptr == 1 and r.base == "char", "p": r.ptr == 1 and r.base == "char"}.get(kind, False)
        if not ok:
            faults.append(f"{proto.where}: {entry.name} returns '{r.describe()}', "
                          f"the signature list expects {kind}")
    return faults


# ---------------------------------------------------------------------------
# Code generation.

def emit_wrapper(e):
    out = []
    w = out.append
    w(f"// {e.name}: {', '.join(a.text for a in e.args) or 'no arguments'}")
    w(f"static PyObject* torvex_{e.name}(PyObject*, PyObject* args)")
    w("{")
    fmt, ptrs = "", []
    for a in e.args:
        if a.kind in ("i", "h"):
            w(f"    int {a.name} = 0;")
            fmt += "i"
            ptrs.append(f"&{a.name}")
        elif a.kind == "f":
            w(f"    float {a.name} = 0.0f;")
            fmt += "f"
            ptrs.append(f"&{a.name}")
        elif a.kind in ("s", "p"):
            w(f"    tvx::Text {a.name};")
            fmt += "O&"
            conv = "tvx::text_arg" if a.kind == "s" else "tvx::path_arg"
            ptrs += [conv, f"&{a.name}"]
        elif a.kind == "y":
            w(f"    const char* {a.name} = nullptr;")
            w(f"    Py_ssize_t {a.name}_len = 0;")
            fmt += "y#"
            ptrs += [f"&{a.name}", f"&{a.name}_len"]
        else:
            w(f"    PyObject* o_{a.name} = nullptr;")
            fmt += "O"
            ptrs.append(f"&o_{a.name}")
    parse_ptrs = (", " + ", ".join(ptrs)) if ptrs else ""
    w(f'    if (!PyArg_ParseTuple(args, "{fmt}:{e.name}"{parse_ptrs}))')
    w("        return nullptr;")

    # Result variables and buffers.
    ret_kind = next((k for k, n in e.results if n == "ret"), None)
    if ret_kind is not None:
        ctype = {"i": "int", "h": "int", "f": "float", "s": "const char*", "p": "const char*"}[ret_kind]
        init = {"int": "0", "float": "0.0f", "const char*": "nullptr"}[ctype]
        w(f"    {ctype} ret = {init};")
    for name, kind in e.locals.items():
        w(f"    {'int' if kind == 'i' else 'float'} {name} = {'0' if kind == 'i' else '0.0f'};")
    for name, size in e.notes["buffer"]:
        w(f"    char {name}[{size}] = {{}};")

    body = []
    b = body.append
    pos = [f"{x.tree[1]} > 0" if x.tree[0] == "id" else f"{x.cpp()} > 0" for x in e.notes["pos"]]
    for a in e.args:
        if a.kind == "y":
            b(f"if ({a.name}_len < {a.dims[0].cpp()})")
            b("    return tvx::out_of_range();")
    for name, kind, size in e.notes["work"]:
        ctype = "int" if kind == "I" else "float"
        b(f"tvx::Block<{ctype}> {name};")
        b(f"if (!{name}.alloc({size.cpp()}))")
        b('    return tvx::no_memory("out of memory");')
    seqs = [a for a in e.args if a.is_sequence]
    if seqs:
        for a in seqs:
            ctype = "int" if a.kind in ("I", "L") else "float"
            b(f"tvx::Block<{ctype}> {a.name};")
        b("tvx::Attempts conversions;")
        for a in seqs:
            dims = ", ".join(d.cpp() for d in a.dims)
            fn = {"F": "fltarray", "I": "intarray", "L": "longarray", "M": "fltmatrix",
                  "M3": "fltmatrix3"}[a.kind]
            label = f'tvx::Arg{{"{e.name}", "{a.name}"}}'
            b(f"conversions.run([&] {{ return {fn}(o_{a.name}, &{a.name}.p, {dims}, {label}); }});")
        b("if (conversions.failed())")
        b("    return nullptr;")
        for a in seqs:
            if a.alloc is not None:
                b(f"if (!{a.name}.grow({a.dims[0].cpp()}, {a.alloc.cpp()}))")
                b('    return tvx::no_memory("out of memory");')

    call_args = []
    for i, tok in enumerate(e.call):
        if tok == "@legend":
            call_args.append("tvx_legend_buffer()")
            continue
        if tok.startswith("&"):
            call_args.append(tok)
            continue
        arg = next((a for a in e.args if a.name == tok), None)
        if arg is None:                      # a buffer or a work array
            works = {n for n, _, _ in e.notes["work"]}
            call_args.append(f"{tok}.p" if tok in works else tok)
        elif arg.kind in ("i", "f"):
            call_args.append(tok)
        elif arg.kind == "h":
            call_args.append(f"tvx::low16({tok})")
        elif arg.kind in ("s", "p"):
            call_args.append(f"{tok}.c()")
        elif arg.kind == "y":
            call_args.append(f"tvx::pcast<{i}>(&{e.name}, {tok})")
        else:
            call_args.append(f"{tok}.p")
    call = f"{e.name}({', '.join(call_args)})"
    if ret_kind == "h":
        b(f"ret = tvx::sext16({call});")
    elif ret_kind is not None:
        b(f"ret = {call};")
    else:
        b(f"{call};")

    outs = [a for a in seqs if a.out]
    if outs:
        b("tvx::WriteBacks writebacks;")
        for a in outs:
            full = a.dims[0].cpp() if a.kind in ("F", "I", "L") else \
                "tvx::size_mul(" + ", ".join(d.cpp() for d in a.dims[:2]) + ")" if a.kind == "M" else \
                f"tvx::size_mul(tvx::size_mul({a.dims[0].cpp()}, {a.dims[1].cpp()}), {a.dims[2].cpp()})"
            if a.outcount is not None:
                cap = full if a.alloc is None else \
                    f"std::max<long long>({full}, {a.alloc.cpp()})"
                count = f"tvx::clamp_count({a.outcount.cpp()}, {cap})"
            else:
                count = full
            fn = "copyintarray" if a.kind in ("I", "L") else "copyfloatarray"
            b(f"writebacks.run([&] {{ return {fn}({a.name}.p, o_{a.name}, {count}); }});")
        b("if (writebacks.failed())")
        b("    return nullptr;")

    if pos:
        w(f"    if ({' && '.join(pos)}) {{")
        for line in body:
            w("        " + line)
        w("    }")
    elif seqs or e.notes["work"]:
        w("    {")
        for line in body:
            w("        " + line)
        w("    }")
    else:
        for line in body:
            w("    " + line)
    w("    if (PyErr_Occurred())")
    w("        return nullptr;")

    def build(kind, name):
        if kind in ("i", "h"):
            return f"tvx::py_int({name})"
        if kind == "f":
            return f"tvx::py_float(static_cast<double>({name}))"
        if kind == "s":
            return f"tvx::py_text({name})"
        if kind == "p":
            return f"tvx::py_path({name})"
        raise SignatureError(f"{e.name}: result kind {kind} needs a hand-written method")

    if not e.results:
        w("    return tvx::py_none();")
    elif not e.tuple_result:
        w(f"    return {build(*e.results[0])};")
    else:
        items = ", ".join(build(k, n) for k, n in e.results)
        w(f"    return tvx::py_tuple({{{items}}});")
    w("}")
    return out


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--signatures", required=True, help="the signature list")
    ap.add_argument("--header", required=True, help="the library's public header (torvex.h)")
    ap.add_argument("--handwritten", nargs="*", default=[], help="sources with hand-written methods")
    ap.add_argument("--out-dir", required=True, help="directory for the generated files")
    opts = ap.parse_args()

    try:
        entries = parse_signatures(opts.signatures)
    except SignatureError as e:
        print(f"gen_module.py: {e}", file=sys.stderr)
        return 2
    protos = parse_header(opts.header)
    hand = scan_handwritten(opts.handwritten)
    by_name = {e.name: e for e in entries}

    faults = []
    for name, proto in sorted(protos.items()):
        if name not in by_name:
            faults.append(f"{proto.where}: {name} is declared but has no entry in the signature list "
                          f"(add its method, or a no-method entry with its reason)")
    for name, where in sorted(hand.items()):
        e = by_name.get(name)
        if e is None or not e.hand:
            faults.append(f"{where}: hand-written method {name} has no hand-written entry "
                          f"in the signature list")

    enabled, generated = [], []
    for e in entries:
        if e.family == FAMILY_NONE:
            continue
        if e.library_backed:
            proto = protos.get(e.name)
            if proto is None:
                continue
            if e.hand:
                if e.name in hand:
                    enabled.append(e)
                elif e.notes["later"]:
                    continue        # its method comes with a later change (the note says which)
                else:
                    faults.append(f"{proto.where}: {e.name} is declared but its {e.family} method "
                                  f"is written by hand and no hand-written source defines it")
            else:
                faults += check_entry(e, proto)
                enabled.append(e)
                generated.append(e)
        elif e.name in hand and all(n in protos for n in e.notes["needs"]):
            enabled.append(e)

    if faults:
        for fault in faults:
            print(f"gen_module.py: {fault}", file=sys.stderr)
        print(f"gen_module.py: {len(faults)} fault(s); nothing generated", file=sys.stderr)
        return 1

    banner = "// Generated by gen_module.py from the signature list and torvex.h: do not edit.\n"
    src = [banner, '#include "module.h"', "", "#include <algorithm>", "", '#include "torvex.h"', ""]
    for e in generated:
        src += emit_wrapper(e) + [""]
    for e in enabled:
        if e.hand:
            src.append(f"PyObject* torvex_{e.name}(PyObject*, PyObject*);")
    src += ["", "PyMethodDef TorvexMethods[] = {"]
    for e in enabled:
        src.append(f'    {{"{e.name}", torvex_{e.name}, METH_VARARGS, nullptr}},')
    src += ["    {nullptr, nullptr, 0, nullptr},", "};", ""]

    hdr = [banner, "#pragma once", ""]
    hdr += [f"#define TORVEX_HAVE_{n} 1" for n in sorted(protos)]
    hdr += [""] + [f"#define TORVEX_ENABLE_{e.name} 1" for e in enabled if e.hand] + [""]

    os.makedirs(opts.out_dir, exist_ok=True)
    write_if_changed(os.path.join(opts.out_dir, "torvexmodule_gen.cpp"), "\n".join(src))
    write_if_changed(os.path.join(opts.out_dir, "torvex_methods.h"), "\n".join(hdr))
    write_if_changed(os.path.join(opts.out_dir, "torvex_methods.txt"),
                     "".join(e.name + "\n" for e in enabled))
    return 0


if __name__ == "__main__":
    sys.exit(main())
