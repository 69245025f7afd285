#!/usr/bin/python3
"""Draws the title picture ttl_dadex (96 x 32, RGB565) and writes it as a C++ array.

On a white ground: a die seen from one corner, ray-traced as a rounded cube with
dimpled pips (the one, in red, on the face toward the viewer), and the name Dadex in
DejaVu Serif Italic, dark green with the lower-case d in red. Everything is drawn
oversampled and averaged down, so the edges get intermediate colours.

Needs Python 3 with PIL and the DejaVu Serif Italic font (Debian: python3-pil,
fonts-dejavu-extra). The build does not run it: the array it writes is committed.

    scripts/make_title.py [--preview title.png] [--output board/TitlePicture.cpp]
"""

import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 96, 32
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
ITALIC = os.path.join(FONT_DIR, "DejaVuSerif-Italic.ttf")

WHITE = (31, 63, 31)
GREEN = (0, 25, 0)     # 0x0320
RED = (31, 0, 6)       # 0xF806

TEXT_OVERSAMPLING = 8
DIE_OVERSAMPLING = 5

# Where things go, in picture pixels (right and bottom edges included).
DIE_BOX = (6, 5, 31, 30)            # left, top, right, bottom
CAPITAL_BOX_TOP, NAME_BOTTOM = 4, 27
NAME_LEFT, NAME_RIGHT = 30, 87
SMALL_D_LEFT, SMALL_D_TOP = 53, 15  # the red d: columns 53-63, rows 15-27


# ---------------------------------------------------------------- the die

def vadd(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def vsub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def vmul(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def length(a): return math.sqrt(dot(a, a))
def normalize(a): return vmul(a, 1.0 / length(a))


def rotation(yaw_deg, pitch_deg):
    """Cube-to-world rotation: a turn about the vertical axis, then a tilt toward the viewer."""
    cy, sy = math.cos(math.radians(yaw_deg)), math.sin(math.radians(yaw_deg))
    cp, sp = math.cos(math.radians(pitch_deg)), math.sin(math.radians(pitch_deg))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cp, -sp), (0, sp, cp))
    return tuple(tuple(sum(rx[i][k] * ry[k][j] for k in range(3)) for j in range(3))
                 for i in range(3))


def apply(m, v): return tuple(dot(m[i], v) for i in range(3))
def apply_t(m, v): return tuple(m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2] for i in range(3))


class Die:
    """A rounded cube of half-size 1 in its own frame; faces +z one, +y two, -x three."""

    ROUNDING = 0.22
    PIP_RADIUS = 0.21
    ONE_RADIUS = 0.34
    DIMPLE = 0.10   # how far a pip's sphere centre lies outside the face

    def __init__(self, yaw, pitch):
        self.m = rotation(yaw, pitch)
        self.pips = []  # (centre, radius, colour name)
        self.add_face((0, 0, 1), (1, 0, 0), (0, 1, 0), [(0, 0)], self.ONE_RADIUS, "red")
        self.add_face((0, 1, 0), (1, 0, 0), (0, 0, -1), [(-0.5, -0.5), (0.5, 0.5)],
                      self.PIP_RADIUS, "black")
        self.add_face((-1, 0, 0), (0, 0, 1), (0, 1, 0), [(-0.5, 0.5), (0, 0), (0.5, -0.5)],
                      self.PIP_RADIUS, "black")

    def add_face(self, n, u, v, spots, radius, colour):
        for a, b in spots:
            c = vadd(vadd(vmul(n, 1 + self.DIMPLE), vmul(u, a)), vmul(v, b))
            self.pips.append((c, radius, colour))

    def body(self, p):
        r = self.ROUNDING
        q = [abs(p[i]) - (1 - r) for i in range(3)]
        outside = length([max(x, 0.0) for x in q])
        inside = min(max(q[0], max(q[1], q[2])), 0.0)
        return outside + inside - r

    def distance(self, p_world):
        p = apply_t(self.m, p_world)
        d = self.body(p)
        for c, radius, _ in self.pips:
            d = max(d, radius - length(vsub(p, c)))
        return d

    def material(self, p_world):
        p = apply_t(self.m, p_world)
        for c, radius, colour in self.pips:
            if length(vsub(p, c)) < radius + 0.02:
                return colour
        return "body"

    def normal(self, p):
        e = 1e-3
        return normalize(tuple(
            self.distance(vadd(p, tuple(e if i == j else 0 for j in range(3)))) -
            self.distance(vsub(p, tuple(e if i == j else 0 for j in range(3))))
            for i in range(3)))

    def corners(self):
        return [apply(self.m, (x, y, z)) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]


ALBEDO = {"body": (0.93, 0.93, 0.92), "black": (0.04, 0.04, 0.05), "red": (0.90, 0.05, 0.10)}
LIGHT = normalize((0.30, 0.50, 0.85))
VIEW = (0.0, 0.0, 1.0)


def shade(die, p):
    n = die.normal(p)
    albedo = ALBEDO[die.material(p)]
    diffuse = max(0.0, dot(n, LIGHT))
    half = normalize(vadd(LIGHT, VIEW))
    specular = max(0.0, dot(n, half)) ** 40 * 0.35
    ambient = 0.50 + 0.10 * n[1]  # a little sky from above
    return tuple(min(1.0, albedo[i] * (ambient + 0.50 * diffuse) + specular) for i in range(3))


def hit(die, x, y):
    """Where the orthographic ray from the viewer along -z through (x, y) meets the die;
    None on a miss."""
    z = 3.0
    for _ in range(96):
        p = (x, y, z)
        d = die.distance(p)
        if d < 1e-4:
            return p
        z -= max(d, 1e-3)
        if z < -3.0:
            return None
    return None


def trace(die, x, y):
    """The colour the viewer sees along the ray through (x, y); None on a miss."""
    p = hit(die, x, y)
    return shade(die, p) if p is not None else None


def render_die(yaw, pitch):
    """Coverage-weighted colour (r, g, b in 0..1) and coverage of each pixel of the die box."""
    die = Die(yaw, pitch)
    corners = die.corners()
    xs = [c[0] for c in corners]
    ys = [c[1] for c in corners]
    left, top, right, bottom = DIE_BOX
    box_w, box_h = right - left + 1, bottom - top + 1
    # The cube's outline is inside its corners' box, the rounding takes a little off.
    span = max(max(xs) - min(xs), max(ys) - min(ys)) * 0.985
    scale = span / min(box_w, box_h)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    pixels = {}
    n = DIE_OVERSAMPLING
    for row in range(box_h):
        for col in range(box_w):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    wx = cx + ((col + (sx + 0.5) / n) - box_w / 2) * scale
                    wy = cy - ((row + (sy + 0.5) / n) - box_h / 2) * scale
                    c = trace(die, wx, wy)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                pixels[(left + col, top + row)] = (tuple(a / hits for a in acc), hits / (n * n))
    return pixels


# ---------------------------------------------------------------- the name

def glyph_mask(ch, em):
    """The glyph's coverage, oversampled, cropped to its ink."""
    s = TEXT_OVERSAMPLING
    font = ImageFont.truetype(ITALIC, int(round(em * s)))
    canvas = Image.new("L", (int(em * s * 3), int(em * s * 3)), 0)
    ImageDraw.Draw(canvas).text((em * s, em * s // 2), ch, fill=255, font=font)
    return canvas.crop(canvas.getbbox())


def place(layer, mask, left, top, width=None, height=None):
    """Pastes a glyph with its ink box at (left, top) in picture pixels, resized if asked."""
    s = TEXT_OVERSAMPLING
    if width or height:
        w = int(round((width or mask.size[0] / s) * s))
        h = int(round((height or mask.size[1] / s) * s))
        mask = mask.resize((w, h), Image.LANCZOS)
    layer.paste(255, (int(round(left * s)), int(round(top * s))), mask)


def render_name(capital_width):
    s = TEXT_OVERSAMPLING
    green = Image.new("L", (WIDTH * s, HEIGHT * s), 0)
    red = Image.new("L", (WIDTH * s, HEIGHT * s), 0)

    # Lower case sized so that the d is 13 rows high.
    d = glyph_mask("d", 1000 / 62.0)
    small_em = 1000 / 62.0 * 13 / (d.size[1] / s)
    d = glyph_mask("d", small_em)
    a = glyph_mask("a", small_em)
    e = glyph_mask("e", small_em)
    x = glyph_mask("x", small_em)

    def bottom_top(mask):
        return NAME_BOTTOM + 1 - mask.size[1] / s

    place(red, d, SMALL_D_LEFT, SMALL_D_TOP)
    d_right = SMALL_D_LEFT + d.size[0] / s
    place(green, a, SMALL_D_LEFT - 0.6 - a.size[0] / s, bottom_top(a))
    place(green, e, d_right - 0.9, bottom_top(e))
    e_right = d_right - 0.9 + e.size[0] / s
    place(green, x, e_right - 0.2, bottom_top(x))

    # The capital: a tall initial from row 4 down to the line, narrowed to leave the a room.
    cap = glyph_mask("D", 40)
    height = NAME_BOTTOM + 1 - CAPITAL_BOX_TOP
    place(green, cap, NAME_LEFT, CAPITAL_BOX_TOP, width=capital_width, height=height)

    def down(layer):
        return layer.resize((WIDTH, HEIGHT), Image.BOX)

    return down(green), down(red)


# ---------------------------------------------------------------- the picture

def mix(under, over, alpha):
    return tuple(under[i] * (1 - alpha) + over[i] * alpha for i in range(3))


def to565(c):
    r, g, b = (int(round(max(0.0, min(m, v)))) for v, m in zip(c, (31, 63, 31)))
    return (r << 11) | (g << 5) | b


SHADOW = (12, 25, 13)


def soft_shadow(channels):
    """A faint shadow on the ground under the die, darkest below its lowest corner."""
    left, top, right, bottom = DIE_BOX
    cx, cy = (left + right + 1) / 2 + 1.5, bottom - 1.2
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            u, v = (x + 0.5 - cx) / 11.5, (y + 0.5 - cy) / 2.6
            weight = 0.55 * math.exp(-2.2 * (u * u + v * v))
            if weight > 0.02:
                channels[y][x] = mix(channels[y][x], SHADOW, weight)


def build(yaw, pitch, capital_width):
    channels = [[WHITE for _ in range(WIDTH)] for _ in range(HEIGHT)]
    soft_shadow(channels)
    for (x, y), (colour, cover) in render_die(yaw, pitch).items():
        lit = (colour[0] * 31, colour[1] * 63, colour[2] * 31)
        channels[y][x] = mix(channels[y][x], lit, cover)
    green, red = render_name(capital_width)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            channels[y][x] = mix(channels[y][x], GREEN, green.getpixel((x, y)) / 255)
            channels[y][x] = mix(channels[y][x], RED, red.getpixel((x, y)) / 255)
    return [to565(channels[y][x]) for y in range(HEIGHT) for x in range(WIDTH)]


def write_cpp(words, path):
    lines = [
        "#include \"DicePtr.h\"",
        "",
        "// The title picture, 96 x 32 RGB565 words row by row: a die seen from one corner and",
        "// the name Dadex. Written by scripts/make_title.py; draw it again there, not here.",
        "// clang-format off",
        "const unsigned short ttl_dadex[TITLE_WIDTH * TITLE_HEIGHT] = {",
    ]
    for y in range(HEIGHT):
        row = words[y * WIDTH:(y + 1) * WIDTH]
        lines.append("    // row %d" % y)
        for i in range(0, WIDTH, 12):
            lines.append("    " + ", ".join("0x%04X" % w for w in row[i:i + 12]) + ",")
    lines.append("};")
    lines.append("// clang-format on")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_preview(words, path, scale):
    img = Image.new("RGB", (WIDTH * scale, HEIGHT * scale))
    px = img.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            w = words[y * WIDTH + x]
            r, g, b = (w >> 11) & 31, (w >> 5) & 63, w & 31
            c = ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))
            for dy in range(scale):
                for dx in range(scale):
                    px[x * scale + dx, y * scale + dy] = c
    img.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=os.path.join(here, "..", "board", "TitlePicture.cpp"))
    parser.add_argument("--preview", help="also write an enlarged PNG of the picture")
    parser.add_argument("--scale", type=int, default=8)
    parser.add_argument("--yaw", type=float, default=24)
    parser.add_argument("--pitch", type=float, default=26)
    parser.add_argument("--capital-width", type=float, default=15.5)
    args = parser.parse_args()
    if not os.path.exists(ITALIC):
        sys.exit("make_title: %s is missing (Debian: apt-get install fonts-dejavu-extra)" % ITALIC)
    words = build(args.yaw, args.pitch, args.capital_width)
    write_cpp(words, args.output)
    if args.preview:
        write_preview(words, args.preview, args.scale)
    print("make_title: %d distinct colours, %d white pixels of %d" %
          (len(set(words)), words.count(0xFFFF), len(words)))
    def inside(x, y):
        die = DIE_BOX[0] <= x <= DIE_BOX[2] and DIE_BOX[1] <= y <= DIE_BOX[3]
        name = NAME_LEFT <= x <= NAME_RIGHT and CAPITAL_BOX_TOP <= y <= NAME_BOTTOM
        return die or name

    strays = [(i % WIDTH, i // WIDTH) for i, w in enumerate(words)
              if w != 0xFFFF and not inside(i % WIDTH, i // WIDTH)]
    if strays:
        sys.exit("make_title: pixels outside the die and the name: %s" % strays[:10])
    for name, test in (("red d", lambda w: (w >> 11) > 20 and ((w >> 5) & 63) < 30),
                       ("green", lambda w: (w >> 11) < 8 and ((w >> 5) & 63) < 50 and (w & 31) < 8)):
        spots = [(i % WIDTH, i // WIDTH) for i, w in enumerate(words) if test(w)]
        xs, ys = [p[0] for p in spots], [p[1] for p in spots]
        print("make_title: %s pixels in columns %d-%d, rows %d-%d" %
              (name, min(xs), max(xs), min(ys), max(ys)))


if __name__ == "__main__":
    main()
