#!/usr/bin/env python3
"""Draws the number-lock wheel faces and the item bar's magnifier as PNG pictures:

    content/pictures/locks/digit0.png ... digit9.png   one wheel face each, 160 x 220 canvas units
    content/pictures/magnifier.png                      the look button's icon, 100 x 100 units

Each is drawn at twice its size on screen, so it stays sharp in a large window. The digits are thick
strokes along outline paths (moves, lines and cubic curves); edges are smoothed from the distance to
each shape. Standard library only; the same bytes every run. From the source tree:

    python3 tools/make_digit_pictures.py [CONTENT_DIR]
"""

import math
import pathlib
import struct
import sys
import zlib

SCALE = 2  # pixels per canvas unit

# ---------------------------------------------------------------------------- the designs

WHEEL_W, WHEEL_H = 160, 220
IVORY = (0xF4, 0xEE, 0xDF)
SHADE = (0xC9, 0xBE, 0xA8)      # the drum turning away, top and bottom
RIM = (0x2B, 0x26, 0x22)
INK = (0x1D, 0x1A, 0x16)
STROKE = 17                     # digit stroke width, canvas units

# Each digit as a path in the 160 x 220 box; the glyphs sit between y = 42 and y = 180 (y down).
DIGITS = {
    0: "M 80 42 C 54 42 42 74 42 111 C 42 148 54 180 80 180 C 106 180 118 148 118 111 C 118 74 106 42 80 42 Z",
    1: "M 58 68 L 88 44 L 88 180",
    2: "M 46 74 C 48 52 62 42 80 42 C 100 42 114 56 114 76 C 114 98 98 112 80 128 L 46 178 L 118 178",
    3: "M 46 60 C 54 48 66 42 80 42 C 100 42 112 54 112 72 C 112 92 98 104 76 106 "
       "C 100 106 116 120 116 142 C 116 166 100 180 78 180 C 62 180 50 172 44 160",
    4: "M 102 180 L 102 44 L 40 138 L 124 138",
    5: "M 112 44 L 56 44 L 50 102 C 60 96 70 94 80 94 C 104 94 118 110 118 136 "
       "C 118 162 102 180 78 180 C 62 180 50 172 44 162",
    6: "M 108 54 C 100 46 90 42 80 42 C 56 42 44 72 44 114 C 44 156 58 180 80 180 "
       "C 102 180 116 164 116 140 C 116 116 102 100 80 100 C 64 100 50 110 44 126",
    7: "M 42 44 L 118 44 L 70 180",
    8: "M 80 42 C 62 42 50 54 50 72 C 50 90 62 102 80 102 C 98 102 110 90 110 72 C 110 54 98 42 80 42 Z "
       "M 80 102 C 58 102 44 118 44 141 C 44 164 58 180 80 180 C 102 180 116 164 116 141 C 116 118 102 102 80 102 Z",
    9: "M 52 168 C 60 176 70 180 80 180 C 104 180 116 150 116 108 C 116 66 102 42 80 42 "
       "C 58 42 44 58 44 82 C 44 106 58 122 80 122 C 96 122 110 112 116 96",
}

MAG = 100
LENS = (0xCF, 0xE3, 0xEE)
HANDLE = (0x4A, 0x36, 0x24)

# ---------------------------------------------------------------------------- a small canvas


class Canvas:
    """RGBA pixels, drawn with 'over' compositing; shapes are given in canvas units."""

    def __init__(self, w, h):
        self.w, self.h = w * SCALE, h * SCALE
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]

    def blend(self, i, rgb, a):
        if a <= 0:
            return
        p = self.px[i]
        out_a = a + p[3] * (1 - a)
        for c in range(3):
            p[c] = (rgb[c] / 255 * a + p[c] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, dist, box, rgb, alpha=1.0):
        """Fills where dist(x, y) < 0 (canvas units), within box = (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = box
        for py in range(max(0, int(y0 * SCALE) - 1), min(self.h, int(math.ceil(y1 * SCALE)) + 1)):
            for px in range(max(0, int(x0 * SCALE) - 1), min(self.w, int(math.ceil(x1 * SCALE)) + 1)):
                d = dist((px + 0.5) / SCALE, (py + 0.5) / SCALE) * SCALE
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0:
                    self.blend(py * self.w + px, rgb, cover * alpha)

    def stroke(self, polylines, width, rgb, alpha=1.0):
        """Round-capped, round-joined strokes along polylines; overlaps are drawn once."""
        r = width / 2
        best = {}
        for line in polylines:
            for (ax, ay), (bx, by) in zip(line, line[1:]):
                x0, x1 = min(ax, bx) - r - 1, max(ax, bx) + r + 1
                y0, y1 = min(ay, by) - r - 1, max(ay, by) + r + 1
                for py in range(max(0, int(y0 * SCALE)), min(self.h, int(math.ceil(y1 * SCALE)))):
                    for px in range(max(0, int(x0 * SCALE)), min(self.w, int(math.ceil(x1 * SCALE)))):
                        d = segment_distance((px + 0.5) / SCALE, (py + 0.5) / SCALE, ax, ay, bx, by)
                        i = py * self.w + px
                        if d < best.get(i, 1e9):
                            best[i] = d
        for i, d in sorted(best.items()):
            cover = min(1.0, max(0.0, 0.5 - (d - r) * SCALE))
            if cover > 0:
                self.blend(i, rgb, cover * alpha)

    def png(self):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for p in self.px[y * self.w:(y + 1) * self.w]:
                row += bytes(int(round(min(1.0, max(0.0, v)) * 255)) for v in p)
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
                + chunk(b"IEND", b""))


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def dist(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return dist


def path_polylines(d, steps=24):
    """The polylines of a path of absolute M, L, C and Z commands."""
    tokens = d.replace(",", " ").split()
    lines, current, start, i = [], None, None, 0
    while i < len(tokens):
        cmd = tokens[i]
        i += 1
        if cmd == "M":
            current = [(float(tokens[i]), float(tokens[i + 1]))]
            start = current[0]
            lines.append(current)
            i += 2
        elif cmd == "L":
            current.append((float(tokens[i]), float(tokens[i + 1])))
            i += 2
        elif cmd == "C":
            p0 = current[-1]
            p1, p2, p3 = [(float(tokens[i + k]), float(tokens[i + k + 1])) for k in (0, 2, 4)]
            for s in range(1, steps + 1):
                t = s / steps
                u = 1 - t
                current.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                                u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
            i += 6
        elif cmd == "Z":
            current.append(start)
        else:
            raise ValueError("unknown path command " + cmd)
    return lines


# ---------------------------------------------------------------------------- the pictures

def wheel(digit):
    c = Canvas(WHEEL_W, WHEEL_H)
    face = rounded_rect(4, 4, WHEEL_W - 4, WHEEL_H - 4, 18)
    c.shape(face, (0, 0, WHEEL_W, WHEEL_H), IVORY)
    # The shaded bands, cut to the face.
    for y0, y1 in ((0, 46), (174, WHEEL_H)):
        band = (lambda y0, y1: lambda x, y: max(face(x, y), y0 - y, y - y1))(y0, y1)
        c.shape(band, (0, y0, WHEEL_W, y1), SHADE)
    rim = lambda x, y: abs(face(x, y)) - 4
    c.shape(rim, (0, 0, WHEEL_W, WHEEL_H), RIM)
    c.stroke(path_polylines(DIGITS[digit]), STROKE, INK)
    return c.png()


def magnifier():
    c = Canvas(MAG, MAG)
    c.stroke([[(61, 61), (86, 86)]], 14, HANDLE)
    lens = lambda x, y: math.hypot(x - 42, y - 42) - 27
    c.shape(lens, (10, 10, 74, 74), LENS, 0.85)
    ring = lambda x, y: abs(math.hypot(x - 42, y - 42) - 27) - 4.5
    c.shape(ring, (8, 8, 76, 76), INK)
    c.stroke(path_polylines("M 28 36 C 30 30 34 26 40 24"), 5, (0xFF, 0xFF, 0xFF))
    return c.png()


def main() -> int:
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content"
    locks = content / "pictures" / "locks"
    locks.mkdir(parents=True, exist_ok=True)
    for digit in DIGITS:
        (locks / f"digit{digit}.png").write_bytes(wheel(digit))
    (content / "pictures" / "magnifier.png").write_bytes(magnifier())
    return 0


if __name__ == "__main__":
    sys.exit(main())
