#!/usr/bin/env python3
"""Rewrites every PDF and PNG file under a folder with its compressed data
inflated, so that two builds that compress differently can be compared by
what their files hold: FlateDecode streams of PDF files become their
inflated bytes (stated lengths, object offsets and the cross-reference
position masked), PNG files become their chunks with the image data of all
IDAT chunks inflated as one (chunk lengths and checks dropped).

    python3 tests/corpus/inflate.py OUT_DIR
"""
import os
import re
import sys
import zlib


def inflate_pdf(data):
    out = bytearray()
    at = 0
    for m in re.finditer(rb"(\d+ 0 obj\n)(<<(?:(?!endobj).)*?>>\n)stream\n", data, re.S):
        if m.start() < at:
            continue
        head = m.group(2)
        length = re.search(rb"/Length (\d+)\b(?! 0 R)", head)
        if b"/FlateDecode" not in head or length is None:
            continue
        n = int(length.group(1))
        body = data[m.end():m.end() + n]
        out += data[at:m.start()] + m.group(1)
        out += re.sub(rb"/Length \d+", b"/Length LEN", head) + b"stream\n"
        out += zlib.decompress(body)
        at = m.end() + n
    out += data[at:]
    out = re.sub(rb"\d{10} 00000 n ", b"OFFSET 00000 n ", bytes(out))
    return re.sub(rb"startxref\n\d+", b"startxref\nXREF", out)


def inflate_png(data):
    out = bytearray(data[:8])
    at, idat = 8, bytearray()
    while at + 8 <= len(data):
        n = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + n]
        at += 12 + n
        if kind == b"IDAT":
            idat += body
            continue
        if idat:
            out += b"IDAT" + zlib.decompress(bytes(idat))
            idat = bytearray()
        out += kind + body
    return bytes(out)


def main():
    for root, _, files in os.walk(sys.argv[1]):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            try:
                if data.startswith(b"%PDF"):
                    data = inflate_pdf(data)
                elif data.startswith(b"\x89PNG\r\n\x1a\n"):
                    data = inflate_png(data)
                else:
                    continue
            except zlib.error as e:
                print(f"inflate: {path}: {e}", file=sys.stderr)
                continue
            with open(path, "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
