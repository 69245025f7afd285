#!/usr/bin/python3
"""The installed icons: a square picture of its folder's size on a transparent ground,
the die filling most of it, and at every size the five black pips of the two and the
three and the red one each a spot of its own.

    icon_test.py PATTERN    (the icons' paths with {size} for the size, e.g.
                             share/icons/hicolor/{size}x{size}/apps/dadex.png)
"""

import os
import sys

from PIL import Image

SIZES = (16, 24, 32, 48, 64, 128, 256)
BLACK_PIPS, RED_PIPS = 5, 1
SPECK_RATIO = 4
MIN_COVER = 0.55


def spots(icon, belongs):
    """Groups of side-by-side pixels that `belongs` picks out, leaving out specks (under a
    quarter of the largest group: shading at the die's edge, a pip's rim split by its
    highlight)."""
    w, h = icon.size
    px = icon.load()
    todo = {(x, y) for y in range(h) for x in range(w) if belongs(px[x, y])}
    areas = []
    while todo:
        stack, area = [todo.pop()], 0
        while stack:
            x, y = stack.pop()
            area += 1
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q in todo:
                    todo.remove(q)
                    stack.append(q)
        areas.append(area)
    return sum(1 for a in areas if a * SPECK_RATIO >= max(areas))


def black(p):
    return p[3] > 200 and max(p[:3]) < 100


def red(p):
    return p[3] > 200 and p[0] > 150 and p[1] < 90 and p[2] < 90


def problems(path, size):
    icon = Image.open(path)
    if icon.size != (size, size):
        return [f"is {icon.size[0]} x {icon.size[1]}"]
    icon = icon.convert("RGBA")
    found = []
    if any(icon.getpixel(p)[3] != 0 for p in ((0, 0), (size - 1, 0))):
        found.append("the ground at the top corners is not transparent")
    covered = sum(1 for p in icon.getdata() if p[3] > 128) / (size * size)
    if covered < MIN_COVER:
        found.append(f"the die covers only {covered:.0%} of the picture")
    for name, belongs, want in (("black", black, BLACK_PIPS), ("red", red, RED_PIPS)):
        got = spots(icon, belongs)
        if got != want:
            found.append(f"{got} {name} pips to be seen, not {want}")
    return found


def main():
    pattern = sys.argv[1]
    failed = False
    for size in SIZES:
        path = pattern.format(size=size)
        for problem in problems(path, size) if os.path.exists(path) else ["is missing"]:
            print(f"icon test: {path} {problem}", file=sys.stderr)
            failed = True
    if not failed:
        print(f"icon test: every icon {pattern} shows its six pips")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
