#!/usr/bin/env python3
"""Draws the program's icons and writes them as multi-image .ico files.

Standard library only. Each icon is a short list of vector shapes in a unit square (0..1, y
down), rasterised at SS times the target size and averaged down for anti-aliasing. The .ico
files land in the folder above this script.
"""

import math
import os
import struct

SS = 8  # supersampling factor per axis
SIZES = (32, 16, 48)  # 32 first: loaders that read only the first entry get the 32x32 one


# ---------------------------------------------------------------------------------------------
# Colours and paints


def rgb(hex_text, alpha=1.0):
    h = hex_text.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


def _mix(c0, c1, t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def linear(p0, p1, c0, c1):
    """Gradient from colour c0 at point p0 to c1 at p1."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    len2 = dx * dx + dy * dy

    def paint(x, y):
        return _mix(c0, c1, ((x - p0[0]) * dx + (y - p0[1]) * dy) / len2)

    return paint


def radial(centre, radius, c0, c1):
    """Gradient from c0 at centre to c1 at the given radius."""

    def paint(x, y):
        return _mix(c0, c1, math.hypot(x - centre[0], y - centre[1]) / radius)

    return paint


# ---------------------------------------------------------------------------------------------
# Geometry helpers (unit coordinates)


def ellipse_points(cx, cy, rx, ry, steps=96):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def arc_points(cx, cy, r, a0, a1, steps=48):
    """Points on a circular arc; angles in degrees, screen orientation (y down, clockwise)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def quad_points(p0, p1, p2, steps=16):
    """Points on a quadratic Bezier curve with control point p1."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


# ---------------------------------------------------------------------------------------------
# Rasteriser


class Canvas:
    """Premultiplied RGBA buffer at SS times the icon size."""

    def __init__(self, size):
        self.size = size
        self.n = size * SS
        self.px = 1.0 / size  # one output pixel in unit coordinates
        count = self.n * self.n
        self.r = [0.0] * count
        self.g = [0.0] * count
        self.b = [0.0] * count
        self.a = [0.0] * count

    # --- masks: dict row -> list of (x_start, x_end) sample spans

    def _add_span(self, spans, row, xa, xb):
        n = self.n
        start = max(0, math.ceil(xa * n - 0.5))
        end = min(n, math.ceil(xb * n - 0.5))
        if end > start:
            spans.setdefault(row, []).append((start, end))

    def _polygon_spans(self, pts, spans):
        n = self.n
        edges = []
        for i in range(len(pts)):
            x0, y0 = pts[i]
            x1, y1 = pts[(i + 1) % len(pts)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
        ys = [p[1] for p in pts]
        row0 = max(0, int(min(ys) * n) - 1)
        row1 = min(n - 1, int(max(ys) * n) + 1)
        for row in range(row0, row1 + 1):
            y = (row + 0.5) / n
            hits = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    hits.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
            hits.sort()
            winding = 0
            start = 0.0
            for x, d in hits:
                before = winding
                winding += d
                if before == 0 and winding != 0:
                    start = x
                elif before != 0 and winding == 0:
                    self._add_span(spans, row, start, x)

    def _circle_spans(self, cx, cy, r, spans):
        n = self.n
        row0 = max(0, int((cy - r) * n) - 1)
        row1 = min(n - 1, int((cy + r) * n) + 1)
        for row in range(row0, row1 + 1):
            dy = (row + 0.5) / n - cy
            if abs(dy) < r:
                half = math.sqrt(r * r - dy * dy)
                self._add_span(spans, row, cx - half, cx + half)

    def _stroke_spans(self, pts, width, closed, spans):
        hw = width / 2.0
        segs = list(zip(pts, pts[1:] + pts[:1] if closed else pts[1:]))
        for (x0, y0), (x1, y1) in segs:
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0:
                continue
            nx, ny = -(y1 - y0) / length * hw, (x1 - x0) / length * hw
            self._polygon_spans([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                                 (x0 - nx, y0 - ny)], spans)
        for x, y in pts:  # round joins and caps
            self._circle_spans(x, y, hw, spans)

    # --- compositing

    def _paint(self, spans, paint):
        n = self.n
        R, G, B, A = self.r, self.g, self.b, self.a
        constant = not callable(paint)
        for row, row_spans in spans.items():
            covered = bytearray(n)  # union of overlapping spans, painted once
            for start, end in row_spans:
                covered[start:end] = b'\x01' * (end - start)
            y = (row + 0.5) / n
            base = row * n
            col = covered.find(1)
            while col != -1:
                if constant:
                    cr, cg, cb, ca = paint
                else:
                    cr, cg, cb, ca = paint((col + 0.5) / n, y)
                i = base + col
                keep = 1.0 - ca
                R[i] = cr * ca + R[i] * keep
                G[i] = cg * ca + G[i] * keep
                B[i] = cb * ca + B[i] * keep
                A[i] = ca + A[i] * keep
                col = covered.find(1, col + 1)

    def polygon(self, pts, paint):
        spans = {}
        self._polygon_spans(pts, spans)
        self._paint(spans, paint)

    def circle(self, cx, cy, r, paint):
        spans = {}
        self._circle_spans(cx, cy, r, spans)
        self._paint(spans, paint)

    def stroke(self, pts, width, paint, closed=False):
        spans = {}
        self._stroke_spans(pts, width, closed, spans)
        self._paint(spans, paint)

    def outlined(self, pts, fill, line, width):
        """Filled polygon with its outline centred on the edge."""
        spans = {}
        self._polygon_spans(pts, spans)
        self._paint(spans, fill)
        self.stroke(pts, width, line, closed=True)

    # --- output

    def pixels(self):
        """Rows top-down of straight (not premultiplied) 8-bit (r, g, b, a) tuples."""
        n, s, size = self.n, SS, self.size
        area = float(s * s)
        rows = []
        for oy in range(size):
            row = []
            for ox in range(size):
                sr = sg = sb = sa = 0.0
                for sy in range(oy * s, oy * s + s):
                    base = sy * n + ox * s
                    sr += sum(self.r[base:base + s])
                    sg += sum(self.g[base:base + s])
                    sb += sum(self.b[base:base + s])
                    sa += sum(self.a[base:base + s])
                alpha = sa / area
                if alpha <= 0.0:
                    row.append((0, 0, 0, 0))
                    continue
                row.append((round(min(1.0, sr / sa) * 255), round(min(1.0, sg / sa) * 255),
                            round(min(1.0, sb / sa) * 255), round(alpha * 255)))
            rows.append(row)
        return rows


# ---------------------------------------------------------------------------------------------
# The icons. Each draws into a Canvas; line widths use c.px so that thin lines stay at least
# about one pixel wide at 16x16.


def line_width(c, unit, min_px):
    return max(unit, min_px * c.px)


def draw_fish(c):
    ink = rgb('#0B4456')
    w = line_width(c, 0.04, 1.0)
    small = c.size < 24

    # Wave under the fish.
    wave_y = 0.86
    wave = [(x, wave_y + 0.035 * math.sin((x - 0.12) / 0.76 * 4 * math.pi))
            for x in (0.12 + 0.76 * i / 64 for i in range(65))]
    c.stroke(wave, line_width(c, 0.065, 1.5), rgb('#2F7FD8'))

    # Tail fin, forked.
    fin_paint = linear((0.0, 0.2), (0.0, 0.7), rgb('#43C7B8'), rgb('#167A8E'))
    c.outlined([(0.33, 0.45), (0.08, 0.21), (0.17, 0.45), (0.08, 0.69)], fin_paint, ink, w)

    # Dorsal fin, partly hidden by the body.
    c.outlined([(0.36, 0.30), (0.47, 0.12), (0.53, 0.12), (0.68, 0.27)], fin_paint, ink, w)
    if not small:
        # Lower fin.
        c.outlined([(0.48, 0.62), (0.42, 0.74), (0.50, 0.74), (0.62, 0.62)], fin_paint, ink, w)

    # Body.
    body = ellipse_points(0.55, 0.45, 0.35, 0.245)
    body_paint = linear((0.0, 0.22), (0.0, 0.70), rgb('#5FE0CC'), rgb('#1585A6'))
    c.outlined(body, body_paint, ink, w)

    if not small:
        # Light belly.
        belly = ellipse_points(0.60, 0.555, 0.22, 0.085)
        c.polygon(belly, rgb('#BFF3E6', 0.55))
        # Gill, softer than the outline.
        c.stroke(arc_points(0.27, 0.45, 0.16, -35, 35, 16), line_width(c, 0.035, 1.0),
                 rgb('#137489'))
        # Smile.
        c.stroke(quad_points((0.89, 0.50), (0.85, 0.545), (0.79, 0.50)), line_width(c, 0.035, 1.1),
                 ink)

    # Eye: large and looking forward.
    if small:
        c.circle(0.70, 0.36, 0.105, rgb('#FFFFFF'))
        c.circle(0.725, 0.36, 0.06, rgb('#10202A'))
    else:
        c.circle(0.70, 0.36, 0.085 + w / 2, ink)
        c.circle(0.70, 0.36, 0.085 - w / 2, rgb('#FFFFFF'))
        c.circle(0.712, 0.365, 0.045, rgb('#10202A'))
        c.circle(0.725, 0.35, 0.016, rgb('#FFFFFF'))


def draw_point(c):
    ink = rgb('#7A3300')
    w = line_width(c, 0.045, 1.0)
    arrow = [(0.07, 0.37), (0.50, 0.37), (0.50, 0.13), (0.93, 0.50), (0.50, 0.87), (0.50, 0.63),
             (0.07, 0.63)]
    paint = linear((0.0, 0.15), (0.0, 0.85), rgb('#FFD24A'), rgb('#F07A10'))
    c.outlined(arrow, paint, ink, w)


def draw_check(c):
    ink = rgb('#0E4F1A')
    body = 0.15 if c.size >= 24 else 0.17
    edge = line_width(c, 0.05, 1.0)
    mark = [(0.13, 0.53), (0.39, 0.78), (0.87, 0.22)]
    c.stroke(mark, body + 2 * edge, ink)
    c.stroke(mark, body, linear((0.0, 0.2), (0.0, 0.85), rgb('#7BE36A'), rgb('#1FA23A')))


def _blue_disc(c):
    rim = line_width(c, 0.04, 1.0)
    r = 0.5 - 0.5 * c.px  # keep the rim inside the canvas
    c.circle(0.5, 0.5, r, rgb('#0F3E8C'))
    c.circle(0.5, 0.5, r - rim, radial((0.36, 0.30), 0.75, rgb('#6FA8F5'), rgb('#1A52B8')))


def draw_info(c):
    _blue_disc(c)
    white = rgb('#FFFFFF')
    c.circle(0.5, 0.27, 0.085, white)
    c.polygon([(0.37, 0.41), (0.575, 0.41), (0.575, 0.71), (0.64, 0.71), (0.64, 0.80), (0.36, 0.80),
               (0.36, 0.71), (0.425, 0.71), (0.425, 0.49), (0.37, 0.49)], white)


def draw_quest(c):
    _blue_disc(c)
    white = rgb('#FFFFFF')
    width = 0.14
    hook = arc_points(0.5, 0.36, 0.145, 180, 395, 40)
    tail = [(0.5, 0.56), (0.5, 0.61)]
    c.stroke(hook + tail, width, white)
    c.circle(0.5, 0.78, 0.085, white)


ICONS = (
    ('Ombrel.ico', draw_fish),
    ('Point.ico', draw_point),
    ('Check.ico', draw_check),
    ('W95Info.ico', draw_info),
    ('W95Quest.ico', draw_quest),
)


# ---------------------------------------------------------------------------------------------
# ICO writer: 32-bit BGRA DIB entries with a 1-bit AND mask.


def dib_entry(rows):
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(rows):  # DIB rows run bottom-up
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:  # set bit = transparent for mask-only renderers
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    image = bytearray(header) + xor + mask
    struct.pack_into('<I', image, 20, len(xor) + len(mask))  # biSizeImage
    return bytes(image)


def ico_bytes(images):
    """images: list of (size, dib bytes)."""
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main():
    target = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name, draw in ICONS:
        images = []
        for size in SIZES:
            canvas = Canvas(size)
            draw(canvas)
            images.append((size, dib_entry(canvas.pixels())))
        path = os.path.join(target, name)
        with open(path, 'wb') as f:
            f.write(ico_bytes(images))
        print('wrote', path)


if __name__ == '__main__':
    main()
