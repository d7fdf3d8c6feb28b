#!/usr/bin/env python3
# SPDX-License-Identifier: BSD-3-Clause
"""Draws the Designer widget-box images and writes them as XPM headers.

    python3 icons/draw_icons.py

Each image is painted on a grid of floating-point RGB pixels, in part from
hand-made coverage maps (the glyphs, the arrows) and in part from shaded
shapes that are sampled 8 x 8 times per pixel (the padlock, the cube), so
that edges and faces get the smooth shades of a screen grab. The palette is
then brought to the exact size that each image declares by merging the two
closest colours, never touching the colours that an image must show as they
are. The headers are generated: change this script and run it again rather
than editing the pixel rows by hand.
"""

import os
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def lerp(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# Glyphs of a small sans-serif screen font: one digit per pixel, 0 = empty,
# 9 = fully inked, the digits between are anti-aliasing coverage. Rows 0-6
# hold the capitals and digits (row 6 is the baseline), rows 2-6 the x-height,
# rows 7-8 the descenders.
GLYPHS = {
    '0': ["38983",
          "92029",
          "90009",
          "90009",
          "90009",
          "92029",
          "38983",
          "00000",
          "00000"],
    ',': ["00",
          "00",
          "00",
          "00",
          "00",
          "09",
          "09",
          "63",
          "00"],
    ' ': ["000"] * 9,
    'm': ["0000000",
          "0000000",
          "9789872",
          "9419419",
          "9009009",
          "9009009",
          "9009009",
          "0000000",
          "0000000"],
    'd': ["00009",
          "00009",
          "39889",
          "92039",
          "90009",
          "92039",
          "39879",
          "00000",
          "00000"],
    'i': ["9",
          "0",
          "9",
          "9",
          "9",
          "9",
          "9",
          "0",
          "0"],
    'u': ["00000",
          "00000",
          "90009",
          "90009",
          "90009",
          "93029",
          "38979",
          "00000",
          "00000"],
    's': ["0000",
          "0000",
          "4996",
          "9300",
          "3883",
          "0039",
          "6994",
          "0000",
          "0000"],
    ':': ["0",
          "0",
          "0",
          "9",
          "0",
          "0",
          "9",
          "0",
          "0"],
}


class Canvas:
    def __init__(self, width, height, background):
        self.w = width
        self.h = height
        self.px = [[tuple(float(v) for v in background) for _ in range(width)] for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.px[y][x] = tuple(float(v) for v in colour)

    def blend(self, x, y, colour, alpha):
        if self.inside(x, y):
            self.px[y][x] = lerp(self.px[y][x], colour, alpha)

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.set(x, y0, colour)
            self.set(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.set(x0, y, colour)
            self.set(x1, y, colour)

    def coverage(self, x, y, rows, colour):
        """Inks a hand-made coverage map (digits 0-9) with its top-left pixel at (x, y)."""
        for dy, row in enumerate(rows):
            for dx, digit in enumerate(row):
                if digit != '0':
                    self.blend(x + dx, y + dy, colour, int(digit) / 9.0)

    def text(self, x, y, string, colour, spacing=1):
        """Writes string with its cap line on row y; returns the x after the last glyph."""
        for char in string:
            rows = GLYPHS[char]
            self.coverage(x, y, rows, colour)
            x += len(rows[0]) + spacing
        return x

    def shade(self, x0, y0, x1, y1, shader, samples=8, backdrop=None):
        """Paints the pixels of the box from a shader sampled samples^2 times per pixel.

        shader(px, py) takes a point in pixel units (pixel (x, y) covers [x, x+1) x [y, y+1))
        and returns a colour, or None where the shape is absent. Absent samples show the
        pixel as it was, or backdrop if one is given; a pixel that no sample hits stays as it was.
        """
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if not self.inside(x, y):
                    continue
                under = backdrop if backdrop is not None else self.px[y][x]
                total = [0.0, 0.0, 0.0]
                hits = 0
                for j in range(samples):
                    for i in range(samples):
                        c = shader(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                        if c is None:
                            c = under
                        else:
                            hits += 1
                        for k in range(3):
                            total[k] += c[k]
                if hits:
                    self.px[y][x] = tuple(t / (samples * samples) for t in total)

    def pixels(self):
        return [[tuple(int(round(min(255.0, max(0.0, v)))) for v in p) for p in row] for row in self.px]


def distance(a, b):
    # Weighted RGB distance: the eye separates greens best and blues least.
    return 2 * (a[0] - b[0]) ** 2 + 4 * (a[1] - b[1]) ** 2 + 3 * (a[2] - b[2]) ** 2


def reduce_palette(grid, count, keep):
    """Merges the closest colours of grid until count remain; colours in keep survive unchanged."""
    keep = set(keep)
    counts = Counter(p for row in grid for p in row)
    missing = [c for c in keep if c not in counts]
    if missing:
        raise SystemExit('required colours not drawn: %s' % missing)
    if len(counts) < count:
        raise SystemExit('only %d colours drawn, %d wanted' % (len(counts), count))
    target = {}
    while len(counts) > count:
        best = None
        colours = sorted(counts)
        for i, a in enumerate(colours):
            for b in colours[i + 1:]:
                if a in keep and b in keep:
                    continue
                d = distance(a, b)
                if best is None or d < best[0]:
                    best = (d, a, b)
        _, a, b = best
        # The rarer colour goes, unless it is one that must stay.
        if a in keep or (b not in keep and counts[a] > counts[b]):
            a, b = b, a
        counts[b] += counts.pop(a)
        target[a] = b
    def final(c):
        while c in target:
            c = target[c]
        return c
    return [[final(p) for p in row] for row in grid]


# Pixel keys: printable characters other than the quote and backslash, which a C string would
# need escaped, the space, and '?', which could start a trigraph in older compilers.
KEYS_1 = ".#+@$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`"
KEYS_2_FIRST = ".#+@$%&*=-;>~abcdefghijklmnop"
KEYS_2_SECOND = ".#+@$%&*=-;>~abcdefghijklmnopqrstuvwxyz"


def write_header(name, what, grid, count, cpp, keep, widgets=None):
    drawn = len(set(p for row in grid for p in row))
    grid = reduce_palette(grid, count, keep)
    height = len(grid)
    width = len(grid[0])
    counts = Counter(p for row in grid for p in row)
    assert len(counts) == count
    if cpp == 1:
        keys = list(KEYS_1)
    else:
        keys = [a + b for a in KEYS_2_FIRST for b in KEYS_2_SECOND]
    assert len(keys) >= count
    # The most frequent colour gets the first key, so the background reads as dots.
    order = sorted(counts, key=lambda c: (-counts[c], c))
    key_of = {c: keys[i] for i, c in enumerate(order)}
    lines = ['"%d %d %d %d",' % (width, height, count, cpp)]
    for c in order:
        lines.append('"%s c #%02X%02X%02X",' % (key_of[c], c[0], c[1], c[2]))
    for row in grid:
        lines.append('"%s",' % ''.join(key_of[p] for p in row))
    body = '\n'.join('    ' + line for line in lines)
    text = ('// SPDX-License-Identifier: BSD-3-Clause\n'
            '// Qt Designer widget-box image of %s:\n'
            '// %s.\n'
            '// Generated by draw_icons.py in this folder; change the drawing there and run it again.\n'
            '#pragma once\n'
            '\n'
            '// clang-format off\n'
            'inline const char *const TrelvoIcon_%s[] = {\n'
            '%s\n'
            '};\n'
            '// clang-format on\n') % (widgets or 'CTrelvoWidget_' + name, what, name, body)
    path = os.path.join(HERE, name + '.xpm.h')
    with open(path, 'w') as out:
        out.write(text)
    print('%-14s %2d x %2d  %3d colours (%3d drawn)  %d char(s) per pixel' % (name, width, height, count, drawn, cpp))


BLACK = rgb('#000000')
WHITE = rgb('#FFFFFF')
WINDOW = rgb('#F0F0F0')
SPIN_FRAME = rgb('#7A7A7A')
BUTTON_FRAME = rgb('#ACACAC')
BUTTON_TOP = rgb('#F6F6F6')
BUTTON_BOTTOM = rgb('#D8D8D8')

# Arrow heads, 7 x 4, with softened tips.
ARROW_UP = ["0006000",
            "0069600",
            "0699960",
            "6999996"]
ARROW_DOWN = list(reversed(ARROW_UP))


def spin_button(canvas, x0, y0, x1, y1, arrow):
    """A light grey push button with a black arrow centred on its face."""
    canvas.frame(x0, y0, x1, y1, BUTTON_FRAME)
    rows = y1 - y0 - 2
    cols = x1 - x0 - 2
    for y in range(y0 + 1, y1):
        for x in range(x0 + 1, x1):
            # Lit from the top left: lighter at the top, a touch darker to the right.
            t = (y - y0 - 1) / max(1, rows) * 0.85 + (x - x0 - 1) / max(1, cols) * 0.15
            canvas.set(x, y, lerp(BUTTON_TOP, BUTTON_BOTTOM, t))
    ax = x0 + 1 + (cols + 1 - len(arrow[0])) // 2
    ay = y0 + 1 + (rows + 1 - len(arrow)) // 2
    canvas.coverage(ax, ay, arrow, BLACK)


def spin_box(canvas, x0, y0, x1, y1, text, button_width):
    """A framed spin box: white field with left-aligned text, up and down buttons on the right."""
    canvas.frame(x0, y0, x1, y1, SPIN_FRAME)
    canvas.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE)
    inner = y1 - y0 - 1
    top = y0 + 1 + (inner - 7) // 2
    canvas.text(x0 + 3, top, text, BLACK)
    bx0 = x1 - button_width
    half = (inner - 1) // 2
    spin_button(canvas, bx0, y0 + 1, x1 - 1, y0 + half, ARROW_UP)
    spin_button(canvas, bx0, y1 - half, x1 - 1, y1 - 1, ARROW_DOWN)


def interp_spin_box():
    c = Canvas(56, 21, WINDOW)
    spin_box(c, 1, 1, 54, 19, '0,0 mm', 13)
    write_header('InterpSpinBox', 'a spin box showing 0,0 mm', c.pixels(), 38, 1,
                 [WINDOW, SPIN_FRAME, WHITE, BUTTON_FRAME, BLACK])


def color_button():
    frame = rgb('#0078D7')
    face = rgb('#E5F1FB')
    corner = rgb('#CEE5F7')
    swatch = rgb('#FFFF00')
    light = rgb('#FFFFFF')
    dark = rgb('#A0A0A0')
    c = Canvas(50, 26, WINDOW)
    c.frame(1, 1, 48, 24, frame)
    c.rect(2, 2, 47, 23, face)
    c.set(2, 2, corner)
    c.rect(4, 4, 35, 21, swatch)
    for y in range(4, 22):
        c.set(37, y, dark)
        c.set(38, y, light)
    for row in range(4):
        for x in range(40 + row, 47 - row):
            c.set(x, 11 + row, BLACK)
    write_header('ColorButton', 'a drop-down colour button with a yellow swatch', c.pixels(), 8, 1,
                 [WINDOW, frame, face, corner, swatch, light, dark, BLACK])


def padlock(px, py):
    """A blue padlock in the box x 52-65, y 4-19: a shackle over a rounded body with a keyhole."""
    left, right, top, bottom = 52.1, 64.9, 9.6, 19.4
    cx = (left + right) / 2
    radius = 1.6
    # Body: a rounded rectangle, lit from the top left, with a dark rim and a keyhole.
    qx = min(max(px, left + radius), right - radius)
    qy = min(max(py, top + radius), bottom - radius)
    edge = ((px - qx) ** 2 + (py - qy) ** 2) ** 0.5
    if left <= px <= right and top <= py <= bottom and edge <= radius:
        t = (py - top) / (bottom - top)
        u = (px - left) / (right - left)
        body = lerp(rgb('#86BCF5'), rgb('#1B55AC'), t)
        # Rounded like a cylinder: brightest a third of the way across.
        body = lerp(body, rgb('#0E3A80'), min(1.0, abs(u - 0.35) * 1.3) * 0.45)
        inner = min(px - left, right - px, py - top, bottom - py)
        if edge > radius - 0.8 or inner < 0.8:
            return lerp(rgb('#2C68BF'), rgb('#113C82'), t * 0.7 + u * 0.3)
        hole = 13.2
        if (px - cx) ** 2 + (py - hole) ** 2 <= 1.55 ** 2:
            return rgb('#0A295C')
        if hole <= py <= 17.0 and abs(px - cx) <= 0.5:
            return rgb('#0A295C')
        if py - top < 1.8:
            return lerp(body, rgb('#E2EFFD'), 0.5 * (1.8 - (py - top)) / 1.8)
        return body
    # Shackle: a half ring with two short legs down into the body, shining along its middle.
    sy = 8.6
    outer, inner_r = 4.3, 2.7
    d = ((px - cx) ** 2 + (py - sy) ** 2) ** 0.5
    on_ring = py <= sy and inner_r <= d <= outer
    on_leg = sy < py < top + 0.5 and inner_r <= abs(px - cx) <= outer
    if on_ring or on_leg:
        across = (d if on_ring else abs(px - cx)) - inner_r
        shine = 1.0 - abs(across / (outer - inner_r) - 0.35) * 1.6
        base = lerp(rgb('#3A78CC'), rgb('#24579F'), (py - 4.0) / 6.0)
        return lerp(base, rgb('#C4DDF8'), shine)
    return None


def geometry_value():
    c = Canvas(66, 23, WINDOW)
    # The caption runs in from the left: only its end, "...dius:", is in the picture.
    c.text(-3, 8, 'dius:', BLACK)
    spin_box(c, 18, 1, 50, 21, '0,0', 11)
    c.shade(51, 3, 65, 20, padlock)
    write_header('GeometryValue', 'caption end, spin box showing 0,0 and a blue padlock', c.pixels(), 128, 2,
                 [WINDOW, WHITE, SPIN_FRAME, BUTTON_FRAME, BLACK])


# Three rows of a list, each a pair of short text lines (first and second column).
# Each line is two pixel rows: letter bodies on top, their lighter lower edge below.
TEXT_LINES = [
    (4, 6, ["79869878", "34534543"], 14, ["8978", "4534"]),
    (4, 11, ["8979868", "4534443"], 14, ["97889", "45344"]),
    (4, 16, ["89797", "34543"], 14, ["8798", "3454"]),
]
TEXT_GREY = rgb('#3A3A3A')


def list_image(name, what, inside, frame_light, count, widgets=None):
    frame_dark = rgb('#171717')
    c = Canvas(22, 24, WHITE)
    c.rect(2, 2, 19, 21, inside)
    # The frame darkens towards the top left, like a sunken list border.
    for y in range(1, 23):
        for x in range(1, 21):
            if x in (1, 20) or y in (1, 22):
                t = ((x - 2) / 17.0 + (y - 2) / 19.0) / 2.0
                c.set(x, y, lerp(frame_dark, frame_light, t))
    for x, y, first, x2, second in TEXT_LINES:
        c.coverage(x, y, first, TEXT_GREY)
        c.coverage(x2, y, second, TEXT_GREY)
    write_header(name, what, c.pixels(), count, 1, [WHITE, frame_dark, frame_light, inside], widgets)


def list_control():
    list_image('ListControl', 'a framed white list with three rows of two short text lines',
               WHITE, rgb('#676766'), 56)


def list_picking():
    list_image('ListPicking', 'a framed pale yellow-green list with three rows of two short text lines',
               rgb('#E5EEB0'), rgb('#676767'), 59,
               'CTrelvoWidget_ListPicking and CTrelvoWidget_ListPickingProfile')


# The cube seen from above and in front: its silhouette is a hexagon around the centre C.
CUBE_C = (12.0, 10.0)
CUBE_EDGE = 7.3
_DX = CUBE_EDGE * 0.866
CUBE_T = (12.0, 10.0 - CUBE_EDGE)
CUBE_UR = (12.0 + _DX, 10.0 - CUBE_EDGE / 2)
CUBE_LR = (12.0 + _DX, 10.0 + CUBE_EDGE / 2)
CUBE_B = (12.0, 10.0 + CUBE_EDGE)
CUBE_LL = (12.0 - _DX, 10.0 + CUBE_EDGE / 2)
CUBE_UL = (12.0 - _DX, 10.0 - CUBE_EDGE / 2)
# Edge samples are mixed with a near-white rather than white, so that every
# pixel the cube touches stays one of its greys.
CUBE_BACKDROP = rgb('#FCFCFC')


def in_convex(p, polygon):
    sign = 0
    for i, a in enumerate(polygon):
        b = polygon[(i + 1) % len(polygon)]
        cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        if cross != 0:
            if sign == 0:
                sign = 1 if cross > 0 else -1
            elif (cross > 0) != (sign > 0):
                return False
    return True


def grey(v):
    return (v, v, v)


def near_segment(p, a, b, width):
    ax, ay = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / (ax * ax + ay * ay)
    t = min(1.0, max(0.0, t))
    return ((p[0] - a[0] - t * ax) ** 2 + (p[1] - a[1] - t * ay) ** 2) ** 0.5 <= width


def cube(px, py):
    p = (px, py)
    cx, cy = CUBE_C
    # The three edges that meet at the front corner catch the light.
    ridge = near_segment(p, CUBE_UL, CUBE_C, 0.4) or near_segment(p, CUBE_C, CUBE_UR, 0.4)
    outline = [CUBE_T, CUBE_UR, CUBE_LR, CUBE_B, CUBE_LL, CUBE_UL]
    if in_convex(p, outline) and any(near_segment(p, outline[i - 1], outline[i], 0.45) for i in range(6)):
        # A soft dark rim sets the cube off from the white field.
        return grey(150 - 50 * (py - CUBE_T[1]) / (2 * CUBE_EDGE) - 14 * (px - cx) / _DX)
    # Each face is lit evenly but for a slight slope across it, so no two pixels quite match.
    if in_convex(p, [CUBE_T, CUBE_UR, CUBE_C, CUBE_UL]):
        # Top face: the brightest.
        return grey(228 - 4.6 * (py - CUBE_T[1]) - 2.9 * (px - cx) + (14 if ridge else 0))
    if in_convex(p, [CUBE_UL, CUBE_C, CUBE_B, CUBE_LL]):
        # Left face: half lit, with a light front edge.
        if ridge or near_segment(p, CUBE_C, CUBE_B, 0.35):
            return grey(222 - 4.3 * (py - cy))
        return grey(204 - 6.1 * (py - CUBE_UL[1]) - 3.3 * (px - CUBE_UL[0]))
    if in_convex(p, [CUBE_C, CUBE_UR, CUBE_LR, CUBE_B]):
        # Right face: in shadow, darkest at the bottom right.
        if ridge:
            return grey(190 - 3.0 * (px - cx))
        return grey(140 - 4.9 * (py - cy) - 4.1 * (px - cx))
    return None


def stretch_greys(canvas, x0, y0, x1, y1, darkest, lightest):
    """Maps the greys in the box linearly onto darkest..lightest (white is left alone)."""
    cells = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
             if round(canvas.px[y][x][0]) < 255]
    values = [canvas.px[y][x][0] for x, y in cells]
    low, high = min(values), max(values)
    for x, y in cells:
        v = darkest[0] + (canvas.px[y][x][0] - low) * (lightest[0] - darkest[0]) / (high - low)
        canvas.set(x, y, grey(v))


def opengl():
    c = Canvas(24, 20, WHITE)
    blues = {1: '#2B71C6', 7: '#2970C5', 12: '#276FC4', 16: '#236CC2'}
    shade = rgb(blues[1])
    for y in range(1, 19):
        if y in blues:
            shade = rgb(blues[y])
        c.set(1, y, shade)
        c.set(22, y, shade)
    for x in range(1, 23):
        c.set(x, 1, rgb(blues[1]))
        c.set(x, 18, rgb(blues[16]))
    c.shade(2, 2, 21, 17, cube, backdrop=CUBE_BACKDROP)
    stretch_greys(c, 2, 2, 21, 17, rgb('#595959'), rgb('#FCFCFC'))
    write_header('OpenGL', 'a grey cube in a blue frame', c.pixels(), 111, 2,
                 [WHITE, rgb('#595959'), rgb('#FCFCFC')] + [rgb(b) for b in blues.values()])


if __name__ == '__main__':
    interp_spin_box()
    color_button()
    geometry_value()
    list_control()
    list_picking()
    opengl()
