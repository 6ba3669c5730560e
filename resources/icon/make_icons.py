#!/usr/bin/env python3
"""Draws the Quorvel program icon and writes it as XPM and PNG files.

The motif: a notebook page with a spiral binding on its left edge, a folded top-right
corner, lines of text headed by a red "%%" marker, and a gear over its lower right
corner, because the program turns marked-up pages into generated code.

Every form is drawn on its own pixel grid (no scaling), from one fixed palette of the 16
classic display colours; pixels outside the motif are transparent ("None" in XPM). The
32-, 40- and 48-pixel forms are drawn from shapes; the 16-pixel form is a hand-made grid.

    python3 make_icons.py            # writes quorvel-16/32/40.xpm, quorvel-16/32/48/64/128/256.png
                                     # and quorvel.svg

The PNG files are converted from XPM with ImageMagick's `convert`; the 48- to 256-pixel
forms are drawn like the others and exist only as PNG, for the desktop. quorvel.svg is
the scalable form for the desktop, the same shapes written as vector paths.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

# The fixed palette: XPM character, colour.
PALETTE = {
    "black": ("#", "#000000"),
    "maroon": ("m", "#800000"),
    "green": ("g", "#008000"),
    "olive": ("o", "#808000"),
    "navy": ("n", "#000080"),
    "purple": ("p", "#800080"),
    "teal": ("t", "#008080"),
    "silver": ("s", "#C0C0C0"),
    "gray": ("d", "#808080"),
    "red": ("r", "#FF0000"),
    "lime": ("l", "#00FF00"),
    "yellow": ("y", "#FFFF00"),
    "blue": ("b", "#0000FF"),
    "fuchsia": ("f", "#FF00FF"),
    "aqua": ("a", "#00FFFF"),
    "white": ("w", "#FFFFFF"),
}
TRANSPARENT = " "

XPM_SIZES = (16, 32, 40)
PNG_SIZES = (16, 32, 48, 64, 128, 256)

# A percent sign, 6 x 6; two of them make the marker delimiter "%%".
PERCENT = (
    "XX...X",
    "XX..X.",
    "...X..",
    "..X...",
    ".X..XX",
    "X...XX",
)


# The 16-pixel form is drawn by hand: at that size the drawn rings, text and teeth
# would run together. Letters are palette characters; "." is transparent. The gear
# lies over the page wherever it has a letter of its own.
SMALL_PAGE = (
    "...#######......",
    "...#wwwww##.....",
    ".dd#wrwrw#s#....",
    "...#wwwww#ss#...",
    "...#wwwww####...",
    ".dd#wnnnnnnw#...",
    "...#wwwwwwww#...",
    "...#wnnnnnnw#...",
    ".dd#wwwwwwww#...",
    "...#wnnnnnnw#...",
    "...#wwwwwwww#...",
    ".dd#wnnnnnnw#...",
    "...#wwwwwwww#...",
    "...#wwwwwwww#...",
    "...##########...",
    "................",
)
SMALL_GEAR = (
    "...###...",
    ".#.#y#.#.",
    ".##yyy##.",
    "##yy#yy##",
    "#yy#w#oo#",
    "##yy#oo##",
    ".##ooo##.",
    ".#.#o#.#.",
    "...###...",
)


def draw_small():
    canvas = Canvas(len(SMALL_PAGE))
    by_char = {char: colour for colour, (char, _) in PALETTE.items()}
    origin = canvas.size - len(SMALL_GEAR)
    for y, row in enumerate(SMALL_PAGE):
        for x, char in enumerate(row):
            if char != ".":
                canvas.set(x, y, by_char[char])
    for y, row in enumerate(SMALL_GEAR):
        for x, char in enumerate(row):
            if char != ".":
                canvas.set(origin + x, origin + y, by_char[char])
    return canvas


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def inside(self, x, y):
        return 0 <= x < self.size and 0 <= y < self.size

    def shape(self, contains):
        """The set of pixels whose centres a shape contains."""
        return {(x, y) for y in range(self.size) for x in range(self.size) if contains(x + 0.5, y + 0.5)}

    def paint(self, pixels, fill, outline=None, width=1):
        """Fills the pixels; those within width pixels (straight across) of one outside
        the set get the outline."""
        steps = [(dx * k, dy * k) for k in range(1, width + 1) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))]
        for x, y in pixels:
            colour = fill
            if outline is not None:
                for dx, dy in steps:
                    if (x + dx, y + dy) not in pixels:
                        colour = outline
                        break
            if colour is not None and self.inside(x, y):
                self.pixels[y][x] = colour

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.pixels[y][x] = colour


def draw(size):
    if size == len(SMALL_PAGE):
        return draw_small()
    canvas = Canvas(size)
    unit = size / 32.0
    # Outlines, text lines and the marker's dots grow with the larger forms, so that
    # they look like the 32-pixel form enlarged rather than drawn with a hairline.
    stroke = max(1, int(unit))

    # The page, with its top-right corner folded over.
    left, right = round(6 * unit), size - 1 - round(5 * unit)
    top, bottom = round(2 * unit), size - 1 - round(2 * unit)
    fold = max(3, round(6 * unit))

    def in_page(px, py):
        x, y = math.floor(px), math.floor(py)
        return left <= x <= right and top <= y <= bottom and x - (right - fold) <= y - top

    def in_fold(px, py):
        x, y = math.floor(px), math.floor(py)
        return x >= right - fold and y <= top + fold and x - (right - fold) <= y - top and in_page(px, py)

    canvas.paint(canvas.shape(in_page), "white", "black", stroke)
    canvas.paint(canvas.shape(in_fold), "silver", "black", stroke)

    def text_line(y, start, end):
        for row in range(y, y + stroke):
            for x in range(start, end):
                canvas.set(x, row, "navy")

    # Lines of text: a short one beside the fold, a red "%%" marker, then full lines
    # down to the bottom margin.
    margin = max(2, round(4 * unit))
    spacing = max(2, round(3 * unit))
    text_left = left + margin
    y = top + max(2, round(3 * unit))
    text_line(y, text_left, right - fold)
    y += spacing
    width = len(PERCENT[0])
    y = max(y, top + fold + 2 * stroke)
    for row, pattern in enumerate(PERCENT):
        for column, mark in enumerate(pattern):
            if mark == "X":
                for glyph_x in (text_left, text_left + (width + 2) * stroke):
                    for dy in range(stroke):
                        for dx in range(stroke):
                            canvas.set(glyph_x + column * stroke + dx, y + row * stroke + dy, "red")
    y += len(PERCENT) * stroke + max(2, round(2 * unit))
    while y <= bottom - margin:
        text_line(y, text_left, right - margin + 1)
        y += spacing

    # The spiral binding: small rings across the left edge.
    ring_a = max(1.5, 2.6 * unit)
    ring_b = max(0.9, 1.3 * unit)
    rings = max(3, round(5 * unit / stroke))
    for index in range(rings):
        ring_y = top + (bottom - top) * (index + 0.5) / rings
        centre_x = left + 0.5

        def in_ring(px, py, cy=ring_y, cx=centre_x):
            return ((px - cx) / ring_a) ** 2 + ((py - cy) / ring_b) ** 2 <= 1.0

        canvas.paint(canvas.shape(in_ring), "gray", "black", stroke)

    # The gear over the lower right corner.
    centre = size * 0.71
    outer = size * 0.27
    body = outer - max(1.0, 2.4 * unit)
    hole = max(1.0, 2.6 * unit)
    teeth = 8
    tooth_half_width = math.pi / teeth * 0.55

    def in_gear(px, py):
        dx, dy = px - centre, py - centre
        distance = math.hypot(dx, dy)
        if distance <= hole or distance > outer:
            return False
        if distance <= body:
            return True
        angle = math.atan2(dy, dx) % (2 * math.pi / teeth)
        offset = min(angle, 2 * math.pi / teeth - angle)
        return offset <= tooth_half_width

    gear = canvas.shape(in_gear)
    canvas.paint(gear, "yellow", "black", stroke)
    canvas.paint(canvas.shape(lambda px, py: math.hypot(px - centre, py - centre) <= hole), "white")
    # Shade the lower right half of the gear's face.
    for x, y in gear:
        if canvas.pixels[y][x] == "yellow" and (x + 0.5 - centre) + (y + 0.5 - centre) > outer * 0.35:
            canvas.pixels[y][x] = "olive"
    return canvas


def to_xpm(canvas, name):
    used = sorted({colour for row in canvas.pixels for colour in row if colour is not None},
                  key=lambda colour: list(PALETTE).index(colour))
    lines = ["/* XPM */", "/* Quorvel program icon, %d x %d, 16-colour palette. */" % (canvas.size, canvas.size),
             "static const char *%s[] = {" % name,
             '"%d %d %d 1",' % (canvas.size, canvas.size, len(used) + 1),
             '"%s c None",' % TRANSPARENT]
    for colour in used:
        char, value = PALETTE[colour]
        lines.append('"%s c %s",' % (char, value))
    rows = ["".join(TRANSPARENT if colour is None else PALETTE[colour][0] for colour in row)
            for row in canvas.pixels]
    lines.extend('"%s"%s' % (row, "," if index < len(rows) - 1 else "") for index, row in enumerate(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def number(value):
    return ("%.2f" % value).rstrip("0").rstrip(".")


def to_svg():
    """The motif as a scalable drawing on the 32-unit grid of the 32-pixel form, with its
    shapes' geometry; strokes lie on the centres of the pixel form's outline pixels."""
    left, right, top, bottom, fold = 6, 26, 2, 29, 6
    palette = {colour: value for colour, (_, value) in PALETTE.items()}
    out = []

    def add(line):
        out.append(line)

    add('<?xml version="1.0" encoding="UTF-8"?>')
    add('<!-- Quorvel program icon: written by make_icons.py. -->')
    add('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">')
    add('  <title>Quorvel</title>')
    # The page and its folded corner.
    page = [(left + 0.5, top + 0.5), (right - fold + 0.5, top + 0.5), (right + 0.5, top + fold + 0.5),
            (right + 0.5, bottom + 0.5), (left + 0.5, bottom + 0.5)]
    add('  <g stroke="%s" stroke-width="1" stroke-linejoin="round">' % palette["black"])
    add('    <path fill="%s" d="M%s Z"/>' % (palette["white"], " L".join("%s %s" % (number(x), number(y)) for x, y in page)))
    add('    <path fill="%s" d="M%s %s V%s H%s Z"/>' % (
        palette["silver"], number(right - fold + 0.5), number(top + 0.5), number(top + fold + 0.5), number(right + 0.5)))
    add('  </g>')
    # Lines of text and the red "%%" marker, where the 32-pixel form has them.
    add('  <g fill="%s">' % palette["navy"])
    add('    <rect x="10" y="5" width="10" height="1"/>')
    for y in (18, 21, 24):
        add('    <rect x="10" y="%d" width="13" height="1"/>' % y)
    add('  </g>')
    add('  <g fill="%s" stroke="%s">' % (palette["red"], palette["red"]))
    for x in (10, 18):
        add('    <circle cx="%s" cy="11" r="0.9" stroke="none"/>' % number(x + 1))
        add('    <circle cx="%s" cy="15" r="0.9" stroke="none"/>' % number(x + 5))
        add('    <path d="M%s 10.5 L%s 15.5" stroke-width="1.2" stroke-linecap="round"/>' % (number(x + 5.5), number(x + 0.5)))
    add('  </g>')
    # The spiral binding.
    add('  <g fill="%s" stroke="%s" stroke-width="0.8">' % (palette["gray"], palette["black"]))
    for index in range(5):
        cy = top + (bottom - top) * (index + 0.5) / 5
        add('    <ellipse cx="%s" cy="%s" rx="2.6" ry="1.3"/>' % (number(left + 0.5), number(cy)))
    add('  </g>')
    # The gear: eight radial teeth on a round body, its lower right half in shade.
    centre, outer, hole, teeth = 32 * 0.71, 32 * 0.27, 2.6, 8
    body = outer - 2.4
    half = math.pi / teeth * 0.55
    r_out, r_body = outer - 0.5, body - 0.5

    def point(radius, angle):
        return "%s %s" % (number(centre + radius * math.cos(angle)), number(centre + radius * math.sin(angle)))

    steps = []
    for tooth in range(teeth):
        middle = 2 * math.pi * tooth / teeth
        start, end = middle - half, middle + half
        steps.append(("M" if tooth == 0 else "A%s %s 0 0 1 " % (number(r_body), number(r_body))) + point(r_body, start))
        steps.append("L" + point(r_out, start))
        steps.append("A%s %s 0 0 1 %s" % (number(r_out), number(r_out), point(r_out, end)))
        steps.append("L" + point(r_body, end))
    first = 2 * math.pi - half
    steps.append("A%s %s 0 0 1 %s Z" % (number(r_body), number(r_body), point(r_body, first)))
    gear = " ".join(steps)
    shade = 2 * centre + outer * 0.35
    add('  <defs><clipPath id="gear"><path d="%s"/></clipPath></defs>' % gear)
    add('  <path fill="%s" d="%s"/>' % (palette["yellow"], gear))
    add('  <path fill="%s" clip-path="url(#gear)" d="M%s 40 L40 %s V40 Z"/>' % (
        palette["olive"], number(shade - 40), number(shade - 40)))
    add('  <path fill="none" stroke="%s" stroke-width="1" stroke-linejoin="round" d="%s"/>' % (palette["black"], gear))
    add('  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
        number(centre), number(centre), number(hole + 0.5), palette["white"], palette["black"]))
    add('</svg>')
    return "\n".join(out) + "\n"


def write_xpm(path, size):
    name = "quorvel_%d" % size
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(to_xpm(draw(size), name))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in XPM_SIZES:
        write_xpm(os.path.join(here, "quorvel-%d.xpm" % size), size)
    with open(os.path.join(here, "quorvel.svg"), "w", encoding="ascii", newline="\n") as out:
        out.write(to_svg())
    convert = shutil.which("convert")
    if convert is None:
        print("ImageMagick's convert is not installed; the PNG files were not written.", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        for size in PNG_SIZES:
            source = os.path.join(here, "quorvel-%d.xpm" % size)
            if size not in XPM_SIZES:
                source = os.path.join(scratch, "quorvel-%d.xpm" % size)
                write_xpm(source, size)
            target = os.path.join(here, "quorvel-%d.png" % size)
            # Strip dates and other chunks so that the files only change with the drawing.
            subprocess.run([convert, source, "-strip", "PNG32:" + target], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
