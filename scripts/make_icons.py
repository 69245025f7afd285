#!/usr/bin/python3
"""Draws the program's icon from the die of the title picture, in the usual sizes.

Reads the title picture ttl_dadex from board/TitlePicture.cpp, takes the die at
its left (columns 6 to 31, rows 5 to 30), takes the white ground around it away, centres it on a square and scales it smoothly to
16, 32, 48, 64, 128 and 256 pixels. Writes program/desktop/icons/<N>x<N>/dadex.png.

Needs Python 3 with PIL (Debian: python3-pil). The build does not run it: the icons
it writes are committed; run it again when the title picture changes.

    scripts/make_icons.py [--title board/TitlePicture.cpp] [--output program/desktop/icons]
"""

import argparse
import os
import re
import sys

from PIL import Image

TITLE_WIDTH, TITLE_HEIGHT = 96, 32
DIE_LEFT, DIE_TOP, DIE_RIGHT, DIE_BOTTOM = 6, 5, 31, 30  # edges included
SIZES = (16, 32, 48, 64, 128, 256)
# The ground around the die is the white reached from the border. Light pixels along it
# (the soft edge) and in the shadow under the die are taken off the white, leaving their
# darkness as a translucent edge; the die's pale top face is kept whole.
EDGE_RINGS = 1
EDGE_LIGHTNESS = 0.8
SHADOW_TOP = 27  # title row where the shadow under the die begins


def read_title(path):
    text = open(path, encoding="utf-8").read()
    body = text[text.index("ttl_dadex"):]
    body = body[body.index("{") + 1:body.index("};")]
    words = [int(w, 16) for w in re.findall(r"0x[0-9A-Fa-f]{4}", body)]
    if len(words) != TITLE_WIDTH * TITLE_HEIGHT:
        sys.exit(f"make_icons: {path} holds {len(words)} words, not {TITLE_WIDTH * TITLE_HEIGHT}")
    return words


def rgb888(word):
    r, g, b = (word >> 11) & 0x1F, (word >> 5) & 0x3F, word & 0x1F
    return (r * 255 + 15) // 31, (g * 255 + 31) // 63, (b * 255 + 15) // 31


def unmatted(c):
    """c = alpha * ink + (1 - alpha) * white, with the ink as dark as it may be."""
    alpha = max(1 - v / 255 for v in c)
    if alpha <= 0:
        return (255, 255, 255, 0)
    ink = tuple(round((v - (1 - alpha) * 255) / alpha) for v in c)
    return ink + (round(alpha * 255),)


def die_picture(words):
    """The die as RGBA, with the white ground around it taken away."""
    w, h = DIE_RIGHT - DIE_LEFT + 1, DIE_BOTTOM - DIE_TOP + 1
    colour = {(x, y): rgb888(words[(DIE_TOP + y) * TITLE_WIDTH + DIE_LEFT + x])
              for y in range(h) for x in range(w)}
    neighbours = lambda x, y: [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]

    ground = set()
    todo = [(x, y) for x in range(w) for y in (0, h - 1)] + \
           [(x, y) for y in range(h) for x in (0, w - 1)]
    while todo:
        p = todo.pop()
        if p in ground or p not in colour or colour[p] != (255, 255, 255):
            continue
        ground.add(p)
        todo += neighbours(*p)
    # The tip of the name's first letter reaches into the corner: it is no part of the die.
    ground |= {p for p, (r, g, b) in colour.items() if g > r + 20}

    edge, outside = set(), set(ground)
    edge |= {(x, y) for (x, y), c in colour.items()
             if DIE_TOP + y >= SHADOW_TOP and min(c) >= 255 * EDGE_LIGHTNESS}
    for _ in range(EDGE_RINGS):
        ring = {p for p in colour if p not in outside and min(colour[p]) >= 255 * EDGE_LIGHTNESS
                and any(q in outside or q not in colour for q in neighbours(*p))}
        edge |= ring
        outside |= ring

    side = max(w, h)
    picture = Image.new("RGBA", (side, side), (255, 255, 255, 0))
    for (x, y), c in colour.items():
        if (x, y) in ground:
            continue
        rgba = unmatted(c) if (x, y) in edge else c + (255,)
        picture.putpixel(((side - w) // 2 + x, (side - h) // 2 + y), rgba)
    return picture


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--title", default=os.path.join(root, "board/TitlePicture.cpp"))
    parser.add_argument("--output", default=os.path.join(root, "program/desktop/icons"))
    args = parser.parse_args()

    die = die_picture(read_title(args.title))
    # Premultiplied scaling keeps the transparent ground from bleeding white into the edge.
    die = die.convert("RGBa")
    for size in SIZES:
        icon = die.resize((size, size), Image.LANCZOS).convert("RGBA")
        folder = os.path.join(args.output, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        icon.save(os.path.join(folder, "dadex.png"), optimize=True)


if __name__ == "__main__":
    main()
