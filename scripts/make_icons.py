#!/usr/bin/python3
"""Draws the program's icon, the title's die, ray-traced at each icon size.

The die is the model of scripts/make_title.py (a rounded cube with dimpled pips, the
red one toward the viewer, two on top, three on the left), traced again at every size
from 16 to 256 pixels with many rays per pixel, on a transparent ground. Nothing is
scaled from another size. At the small sizes the pips are drawn larger and further
apart, the die a little more from the front and its outline darkened, so that each pip
stays a spot of its own and the white die shows on a white panel.

Writes program/desktop/icons/<N>x<N>/dadex.png, and with --sheet a picture of all
sizes side by side to compare them. For the page as an installed app it writes into
program/browser/icons: the die alone at 192 and 512 pixels, the same on the board's green
for launchers that cut icons to a shape of their own (512 pixels, the die inside the
middle circle that every such shape keeps) and for iPhones (180 pixels), and favicon.ico
with the 16 and 32 pixel dice. Needs Python 3 with PIL (Debian: python3-pil). The build
does not run it: the icons it writes are committed.

    scripts/make_icons.py [--output program/desktop/icons] [--web-output program/browser/icons]
                          [--sizes 16 ...] [--no-web] [--sheet icons.png] [--jobs 8]
"""

import argparse
import multiprocessing
import os

from PIL import Image

import make_title as model

SIZES = (16, 24, 32, 48, 64, 128, 256)


class Look:
    """How the die is drawn at one size."""

    def __init__(self, rays, yaw, pitch, pip_radius, one_radius, spread, rim, margin):
        self.rays = rays              # rays per pixel along each axis
        self.yaw, self.pitch = yaw, pitch
        self.pip_radius, self.one_radius = pip_radius, one_radius
        self.spread = spread          # how far the outer pips lie from a face's centre
        self.rim = rim                # how much the outline is darkened
        self.margin = margin          # transparent pixels left on each side


# The title's pips from 48 pixels up, seen a little more from the side than in the title
# so that the three faces share the picture; bolder pips and outline below, the die seen
# from its corner so that each face gets a third of the few pixels.
LARGE = dict(yaw=32, pitch=28, pip_radius=model.Die.PIP_RADIUS,
             one_radius=model.Die.ONE_RADIUS, spread=0.5, rim=0.25)
SMALL = dict(yaw=45, pitch=35, pip_radius=0.28, one_radius=0.42, spread=0.55, rim=0.6)
LOOKS = {
    16: Look(rays=10, margin=0, **SMALL),
    24: Look(rays=8, margin=0, **SMALL),
    32: Look(rays=6, margin=1, **dict(SMALL, yaw=38, pitch=31, pip_radius=0.25, rim=0.45)),
    48: Look(rays=5, margin=1, **LARGE),
    64: Look(rays=4, margin=2, **LARGE),
    128: Look(rays=3, margin=3, **LARGE),
    256: Look(rays=3, margin=6, **LARGE),
}


# The page's icons, each traced at its own size: (file, size, look, ground, die's share of
# the side). A ground is the board's green as the window shows 0x07E0; None is transparent.
BOARD_GREEN = (0, 251, 0, 255)
# A maskable icon may be cut to any shape that keeps the circle of 40 % of its side around
# its centre; the die's outline stays inside it.
SAFE_RADIUS = 0.4
WEB_ICONS = (
    ("icon-192.png", 192, Look(rays=3, margin=4, **LARGE), None, 1.0),
    ("icon-512.png", 512, Look(rays=2, margin=12, **LARGE), None, 1.0),
    ("icon-maskable-512.png", 512, Look(rays=3, margin=0, **LARGE), BOARD_GREEN, 0.6),
    ("apple-touch-icon.png", 180, Look(rays=3, margin=0, **LARGE), BOARD_GREEN, 0.7),
)
FAVICON_SIZES = (16, 32)


class IconDie(model.Die):
    """The title's die with the pips of one look."""

    def __init__(self, look):
        self.PIP_RADIUS, self.ONE_RADIUS, self.spread = look.pip_radius, look.one_radius, look.spread
        super().__init__(look.yaw, look.pitch)

    def add_face(self, n, u, v, spots, radius, colour):
        s = self.spread / 0.5
        super().add_face(n, u, v, [(a * s, b * s) for a, b in spots], radius, colour)


def framing(die, size, margin):
    """World x, y of the picture's centre and the world width of one pixel."""
    corners = die.corners()
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    # The cube's outline lies inside its corners' box; the rounding takes a little off.
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 0.97
    return (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2, span / (size - 2 * margin)


def colour_at(die, p, rim):
    """The title's shading, darker where the surface turns away, to outline the die."""
    colour = model.shade(die, p)
    facing = abs(die.normal(p)[2])
    k = 1.0 - rim * max(0.0, 1.0 - facing / 0.35)
    return tuple(c * k for c in colour)


def render_row(job):
    size, look, row = job
    die = IconDie(look)
    cx, cy, pixel = framing(die, size, look.margin)
    n = look.rays
    out = []
    for col in range(size):
        acc, hits = [0.0, 0.0, 0.0], 0
        for sy in range(n):
            for sx in range(n):
                x = cx + (col + (sx + 0.5) / n - size / 2) * pixel
                y = cy - (row + (sy + 0.5) / n - size / 2) * pixel
                p = model.hit(die, x, y)
                if p is None:
                    continue
                c = colour_at(die, p, look.rim)
                hits += 1
                for i in range(3):
                    acc[i] += c[i]
        if hits:
            out.append(tuple(round(255 * a / hits) for a in acc) + (round(255 * hits / n / n),))
        else:
            out.append((0, 0, 0, 0))
    return out


def render(size, pool, look=None):
    look = look or LOOKS[size]
    rows = pool.map(render_row, [(size, look, row) for row in range(size)])
    icon = Image.new("RGBA", (size, size))
    icon.putdata([p for r in rows for p in r])
    return icon


def render_on_ground(size, pool, look, ground, share):
    """The icon, with the die traced at `share` of its side and centred on a square of
    `ground` (or alone, for no ground); also the die itself and where its corner lies."""
    if ground is None:
        icon = render(size, pool, look)
        return icon, icon, 0
    side = round(size * share)
    offset = (size - side) // 2
    die = render(side, pool, look)
    icon = Image.new("RGBA", (size, size), ground)
    icon.alpha_composite(die, (offset, offset))
    return icon, die, offset


def outside_safe_zone(die, offset, size):
    """The die's pixels that lie outside the maskable icon's safe circle."""
    centre, radius = size / 2, SAFE_RADIUS * size
    strays = []
    for y in range(die.size[1]):
        for x in range(die.size[0]):
            if die.getpixel((x, y))[3] == 0:
                continue
            # The pixel's far corner from the centre.
            dx = max(abs(offset + x - centre), abs(offset + x + 1 - centre))
            dy = max(abs(offset + y - centre), abs(offset + y + 1 - centre))
            if dx * dx + dy * dy > radius * radius:
                strays.append((offset + x, offset + y))
    return strays


def write_web_icons(folder, pool):
    os.makedirs(folder, exist_ok=True)
    for name, size, look, ground, share in WEB_ICONS:
        icon, die, offset = render_on_ground(size, pool, look, ground, share)
        if "maskable" in name:
            strays = outside_safe_zone(die, offset, size)
            if strays:
                raise SystemExit(f"make_icons: {name}: the die leaves the safe zone at "
                                 f"{strays[:5]}")
        icon.save(os.path.join(folder, name), optimize=True)
        print(f"make_icons: {name}")
    small = [render(size, pool) for size in FAVICON_SIZES]
    small[-1].save(os.path.join(folder, "favicon.ico"), sizes=[i.size for i in small],
                   append_images=small[:-1])
    print("make_icons: favicon.ico")


def contact_sheet(icons, path):
    """All sizes side by side, on white and on dark grey, the small ones also enlarged."""
    gap = 8
    width = max(sum(i.size[0] for i in icons) + gap * (len(icons) + 1),
                sum(8 * i.size[0] + gap for i in icons[:2]) + gap)
    height = 2 * (256 + 2 * gap) + 2 * (8 * 24 + gap)
    sheet = Image.new("RGBA", (width, height), (255, 255, 255, 255))
    for band, ground in enumerate(((255, 255, 255, 255), (60, 60, 60, 255))):
        top = band * (256 + 2 * gap)
        sheet.paste(ground, (0, top, width, top + 256 + 2 * gap))
        x = gap
        for icon in icons:
            sheet.alpha_composite(icon, (x, top + gap))
            x += icon.size[0] + gap
    top = 2 * (256 + 2 * gap)
    x = gap
    for icon in icons[:2]:
        big = icon.resize((icon.size[0] * 8, icon.size[1] * 8), Image.NEAREST)
        sheet.alpha_composite(big, (x, top + gap))
        x += big.size[0] + gap
    sheet.convert("RGB").save(path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=os.path.join(root, "program/desktop/icons"))
    parser.add_argument("--web-output", default=os.path.join(root, "program/browser/icons"))
    parser.add_argument("--no-web", action="store_true", help="leave out the page's icons")
    parser.add_argument("--sheet", help="also write all sizes side by side into this PNG")
    parser.add_argument("--sizes", type=int, nargs="+", default=list(SIZES))
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = parser.parse_args()

    icons = []
    with multiprocessing.Pool(args.jobs) as pool:
        for size in args.sizes:
            icon = render(size, pool)
            folder = os.path.join(args.output, f"{size}x{size}")
            os.makedirs(folder, exist_ok=True)
            icon.save(os.path.join(folder, "dadex.png"), optimize=True)
            icons.append(icon)
            print(f"make_icons: {size}x{size}")
        if not args.no_web:
            write_web_icons(args.web_output, pool)
    if args.sheet:
        contact_sheet(icons, args.sheet)


if __name__ == "__main__":
    main()
