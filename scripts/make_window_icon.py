#!/usr/bin/python3
"""Writes the window's icon (_NET_WM_ICON) as a C++ array, from the committed icon pictures.

Reads program/desktop/icons/<N>x<N>/dadex.png for N = 16, 32, 48 and 64 and writes
program/WindowIcon.cpp: for each size its width, its height and its pixels as ARGB
words row by row, one picture after the other, as the window manager reads them.
The program reads no files; run this again whenever the icon pictures change:

    scripts/make_window_icon.py [--icons program/desktop/icons] [--output program/WindowIcon.cpp]

Needs only Python 3 (the pictures are decoded here: 8-bit PNG, not interlaced).
"""

import argparse
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64)
WORDS_PER_LINE = 8
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Channels per pixel of each PNG colour type at 8 bits: grey, RGB, palette, grey + alpha, RGBA.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunks(data):
    at = len(PNG_SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfiltered_rows(raw, width, height, bpp):
    stride = width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown row filter {kind}")
        rows.append(line)
        previous = line
    return rows


def read_png(path):
    """The picture as (width, height, [(r, g, b, a), ...] row by row)."""
    data = open(path, "rb").read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    header, palette, transparency, compressed = None, [], b"", b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"only 8-bit, not interlaced pictures are read (depth {depth}, "
                         f"colour type {colour}, interlace {interlace})")
    bpp = CHANNELS[colour]
    rows = unfiltered_rows(zlib.decompress(compressed), width, height, bpp)
    pixels = []
    for row in rows:
        for x in range(width):
            p = row[x * bpp:(x + 1) * bpp]
            if colour == 6:
                pixels.append(tuple(p))
            elif colour == 2:
                pixels.append((p[0], p[1], p[2], 255))
            elif colour == 4:
                pixels.append((p[0], p[0], p[0], p[1]))
            elif colour == 0:
                pixels.append((p[0], p[0], p[0], 255))
            else:
                alpha = transparency[p[0]] if p[0] < len(transparency) else 255
                pixels.append(palette[p[0]] + (alpha,))
    return width, height, pixels


def icon_words(icons):
    words, sizes = [], []
    for size in SIZES:
        path = os.path.join(icons, f"{size}x{size}", "dadex.png")
        try:
            width, height, pixels = read_png(path)
        except (OSError, ValueError, TypeError, zlib.error) as problem:
            sys.exit(f"make_window_icon: {path}: {problem}")
        words += [width, height]
        words += [(a << 24) | (r << 16) | (g << 8) | b for r, g, b, a in pixels]
        sizes.append(f"{width} x {height}")
    return words, sizes


def source(words, sizes):
    lines = [
        '#include "WindowIcon.h"',
        "",
        f"// The window's icon in {', '.join(sizes)} pixels: for each, its width, its",
        "// height and its pixels as ARGB words row by row. Written by",
        "// scripts/make_window_icon.py from the pictures in program/desktop/icons; draw them",
        "// again there and rerun it, not here.",
        "// clang-format off",
        "const uint32_t window_icon[] = {",
    ]
    for i in range(0, len(words), WORDS_PER_LINE):
        lines.append("    " + " ".join(f"0x{w:08X}," for w in words[i:i + WORDS_PER_LINE]))
    lines += [
        "};",
        "// clang-format on",
        "",
        "const std::size_t window_icon_words = sizeof window_icon / sizeof window_icon[0];",
        "",
    ]
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", default=os.path.join(root, "program", "desktop", "icons"))
    parser.add_argument("--output", default=os.path.join(root, "program", "WindowIcon.cpp"))
    args = parser.parse_args()
    words, sizes = icon_words(args.icons)
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(source(words, sizes))


if __name__ == "__main__":
    main()
