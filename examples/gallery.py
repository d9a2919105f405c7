#!/usr/bin/env python3
"""Renders the example gallery: every example of examples/c and its twin in
examples/python, each to every format asked for, into one folder with an
index page (index.html, the PNG pictures inline, the other formats linked).

With --check the C and the Python version of each example must give the
same file, byte for byte apart from the creation date, and every file must
pass its independent reader; any failure ends with exit status 1.
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

EXTENSIONS = {"PDF": "pdf", "PNG": "png", "SVG": "svg", "PS": "ps", "EPS": "eps",
              "TIFF": "tif", "GIF": "gif", "BMP": "bmp", "PPM": "ppm", "GKSV": "met",
              "CGM": "cgm", "WMF": "wmf", "HPGL": "hpg"}

# The parts of a file that depend on when it was made.
DATE_PATTERNS = [
    rb"/CreationDate \(D:\d+\)",
    rb"%%CreationDate:[^\n]*",
    rb"Date   : [0-9.]+,? [0-9:]+",
    rb"Date:\d{8}",
]


def cgm_faults(path):
    """Takes a binary CGM file apart by its element headers: it must start
    with BEGIN METAFILE, end with END METAFILE inside the data, and come in
    blocks of 80 bytes. No packaged CGM reader exists, so this is the check."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) % 80:
        return "the file is not made of 80-byte blocks"
    i, first = 0, True
    while i + 2 <= len(data):
        head = data[i] << 8 | data[i + 1]
        i += 2
        cls, eid, length = head >> 12, (head >> 5) & 0x7F, head & 0x1F
        if length == 31:
            if i + 2 > len(data):
                return "a long-form length runs past the end"
            length = (data[i] << 8 | data[i + 1]) & 0x7FFF
            i += 2
        if first and (cls, eid) != (0, 1):
            return "the file does not start with BEGIN METAFILE"
        first = False
        i += length + (length & 1)
        if i > len(data):
            return "an element runs past the end"
        if (cls, eid) == (0, 2):
            return None
    return "no END METAFILE"


def without_dates(data):
    for pattern in DATE_PATTERNS:
        data = re.sub(pattern, b"", data)
    return data


def reader_commands(path, scratch):
    """The independent readers a file of this kind must pass."""
    ext = os.path.splitext(path)[1]
    if ext == ".pdf":
        return [["qpdf", "--check", path],
                ["pdftoppm", "-r", "20", "-png", path, os.path.join(scratch, "page")]]
    if ext == ".png":
        return [["pngcheck", "-q", path]]
    if ext == ".svg":
        return [["xmllint", "--noout", path],
                ["rsvg-convert", "-o", os.path.join(scratch, "svg.png"), path]]
    if ext in (".ps", ".eps"):
        return [["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", path]]
    if ext == ".tif":
        return [["tiffinfo", path]]
    if ext in (".gif", ".bmp", ".ppm"):
        return [["identify", path]]
    if ext == ".wmf":
        return [["wmf2svg", "-o", os.path.join(scratch, "wmf.svg"), path]]
    if ext == ".hpg":
        return [["hp2xx", "-q", "-m", "png", "-f", os.path.join(scratch, "hpgl.png"), path]]
    return []


def run_example(command, env, device):
    """Runs one example in a fresh folder; returns the bytes of the one file it wrote."""
    with tempfile.TemporaryDirectory() as work:
        # No example may wait for a person: standard input is empty, so a
        # dialog in terminal mode keeps its defaults.
        result = subprocess.run(command + [device], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if result.returncode != 0:
            raise RuntimeError("%s %s failed (status %d):\n%s" % (
                " ".join(command), device, result.returncode,
                result.stdout.decode("latin-1")))
        files = sorted(os.listdir(work))
        if len(files) != 1:
            raise RuntimeError("%s %s wrote %s, not one file" % (" ".join(command), device, files))
        with open(os.path.join(work, files[0]), "rb") as f:
            return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--c-bin", required=True, help="folder of the built C examples")
    parser.add_argument("--sources", required=True, help="the examples folder of the source tree")
    parser.add_argument("--out", required=True, help="folder for the pictures and index.html")
    parser.add_argument("--formats", default="PDF,PNG,SVG")
    parser.add_argument("--python", default=sys.executable)
    parser.add_argument("--python-env", action="append", default=[],
                        help="NAME=VALUE added to the environment of the Python examples")
    parser.add_argument("--check", action="store_true",
                        help="compare C and Python and validate every file")
    args = parser.parse_args()

    c_dir = os.path.join(args.sources, "c")
    py_dir = os.path.join(args.sources, "python")
    names = sorted(os.path.splitext(f)[0] for f in os.listdir(c_dir) if f.endswith(".c"))
    formats = [f.strip().upper() for f in args.formats.split(",") if f.strip()]
    os.makedirs(args.out, exist_ok=True)

    env = dict(os.environ)
    py_env = dict(env)
    for item in args.python_env:
        key, _, value = item.partition("=")
        py_env[key] = value

    failures = []
    rows = []
    for name in names:
        c_prog = os.path.join(args.c_bin, name)
        py_prog = os.path.join(py_dir, name + ".py")
        if not os.path.exists(py_prog):
            failures.append("%s: no Python twin %s" % (name, py_prog))
            continue
        row = []
        for device in formats:
            out_name = "%s.%s" % (name, EXTENSIONS.get(device, device.lower()))
            out_path = os.path.join(args.out, out_name)
            try:
                c_data = run_example([c_prog], env, device)
                with open(out_path, "wb") as f:
                    f.write(c_data)
                if args.check:
                    py_data = run_example([args.python, py_prog], py_env, device)
                    if without_dates(c_data) != without_dates(py_data):
                        failures.append("%s: the C and the Python version differ" % out_name)
                    if out_path.endswith(".cgm"):
                        fault = cgm_faults(out_path)
                        if fault:
                            failures.append("%s: %s" % (out_name, fault))
                    with tempfile.TemporaryDirectory() as scratch:
                        for cmd in reader_commands(out_path, scratch):
                            r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                            # poppler and rsvg report problems on stderr but may still succeed
                            text = r.stdout.decode("latin-1").strip()
                            noisy = cmd[0] in ("pdftoppm", "rsvg-convert", "gs", "wmf2svg") and text
                            if r.returncode != 0 or noisy:
                                failures.append("%s: %s says: %s" % (out_name, cmd[0], text))
            except RuntimeError as e:
                failures.append(str(e))
                continue
            row.append(out_name)
        rows.append((name, row))
        print("%-20s %s" % (name, " ".join(row)))

    write_index(args.out, rows, args.sources)
    if args.check:
        failures += check_index(args.out, rows)
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    return 0


def check_index(out, rows):
    """The index page is well-formed HTML whose every picture is a PNG file
    beside it, one for each example."""
    failures = []
    page = os.path.join(out, "index.html")
    r = subprocess.run(["xmllint", "--html", "--noout", page], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT)
    if r.returncode != 0 or r.stdout.strip():
        failures.append("index.html: xmllint says: %s" % r.stdout.decode("latin-1").strip())
    with open(page, encoding="utf-8") as f:
        text = f.read()
    pictures = re.findall(r'<img src="([^"]+)"', text)
    for name in pictures:
        path = os.path.join(out, html.unescape(name))
        with open(path, "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                failures.append("index.html shows %s, which is no PNG file" % name)
    if len(pictures) != sum(1 for _, files in rows if any(f.endswith(".png") for f in files)):
        failures.append("index.html does not show every example's picture")
    for name, _ in rows:
        for src in ("src/%s.c" % name, "src/%s.py" % name):
            if ('href="%s"' % src) not in text or not os.path.isfile(os.path.join(out, src)):
                failures.append("index.html does not give the source %s" % src)
    return failures


def caption_of(source):
    """The example's one-line caption: the first sentence of the comment that
    opens its C source."""
    with open(source, encoding="utf-8") as f:
        text = f.read()
    m = re.match(r"\s*/\*(.*?)\*/", text, re.S)
    if not m:
        return ""
    words = " ".join(line.strip(" *") for line in m.group(1).splitlines()).split()
    line = " ".join(words)
    end = line.find(". ")
    return line[:end + 1] if end >= 0 else line


def write_index(out, rows, sources):
    """The index page: per example its picture, a caption, links to every
    format it was rendered to, and links to its C and Python sources, which
    are copied beside the pictures so that the folder stands alone."""
    src_out = os.path.join(out, "src")
    os.makedirs(src_out, exist_ok=True)
    parts = ["<!DOCTYPE html>", "<html><head><meta charset=\"utf-8\"><title>TORVEX examples</title>",
             "<style>body{font-family:sans-serif;margin:2em}div.example{display:inline-block;margin:1em;"
             "vertical-align:top;width:440px}img{width:420px;border:1px solid #ccc}"
             "p.caption{font-style:italic}</style></head><body>",
             "<h1>TORVEX examples</h1>",
             "<p>Each picture is drawn by the C program in examples/c and, byte for byte the same, "
             "by its Python twin in examples/python.</p>"]
    for name, files in rows:
        c_src = os.path.join(sources, "c", name + ".c")
        py_src = os.path.join(sources, "python", name + ".py")
        png = [f for f in files if f.endswith(".png")]
        links = " ".join("<a href=\"%s\">%s</a>" % (html.escape(f), html.escape(f.rsplit(".", 1)[1]))
                         for f in files)
        parts.append("<div class=\"example\">")
        if png:
            parts.append("<img src=\"%s\" alt=\"%s\">" % (html.escape(png[0]), html.escape(name)))
        parts.append("<p>%s: %s</p>" % (html.escape(name), links))
        parts.append("<p class=\"caption\">%s</p>" % html.escape(caption_of(c_src)))
        listings = []
        for label, path in (("C", c_src), ("Python", py_src)):
            shutil.copyfile(path, os.path.join(src_out, os.path.basename(path)))
            listings.append("<a href=\"src/%s\">%s source</a>" % (html.escape(os.path.basename(path)), label))
        parts.append("<p>%s</p></div>" % " &middot; ".join(listings))
    parts.append("</body></html>")
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("\n".join(parts) + "\n")

if __name__ == "__main__":
    sys.exit(main())
