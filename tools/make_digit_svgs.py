#!/usr/bin/env python3
"""Writes every digit picture of the game as SVG:

    content/pictures/locks/wheel0.svg ... wheel9.svg     a lock wheel showing one digit, 160 x 220
    content/pictures/clues/SET/0.svg ... 9.svg           the digits of one clue, 140 x 170 each, for
                                                         SET = led, candle, mist, scratch, chalk

Each digit is defined once, as stroke paths in a 60 x 100 box (y down); each set is a style: the
layers of strokes laid along those paths (colour, width, opacity, offset, jitter) and, for the wheels,
the drum drawn behind. The glowing panel digits are seven-segment figures, so that set lights
segments from its own table instead. Jitter is seeded by set, digit and layer, so running the script
again writes the same bytes. Standard library only. From the source tree:

    python3 tools/make_digit_svgs.py [CONTENT_DIR]
"""

import math
import pathlib
import random
import sys
from dataclasses import dataclass, field

GLYPH_W, GLYPH_H = 60, 100

# Stroke paths of the ten digits in the 60 x 100 box: moves, lines, cubic curves, closes.
DIGITS = {
    0: "M 30 0 C 12 0 4 22 4 50 C 4 78 12 100 30 100 C 48 100 56 78 56 50 C 56 22 48 0 30 0 Z",
    1: "M 13 20 L 34 2 L 34 100",
    2: "M 6 24 C 8 8 18 0 31 0 C 46 0 55 11 55 25 C 55 41 44 52 31 64 L 5 100 L 57 100",
    3: "M 6 14 C 12 5 20 0 31 0 C 45 0 54 9 54 24 C 54 38 44 46 28 47 "
       "C 46 47 57 58 57 73 C 57 90 46 100 30 100 C 18 100 9 94 4 85",
    4: "M 42 100 L 42 2 L 2 70 L 58 70",
    5: "M 52 2 L 14 2 L 10 44 C 17 39 24 37 31 37 C 47 37 57 49 57 67 "
       "C 57 86 46 100 29 100 C 18 100 9 94 4 86",
    6: "M 50 9 C 45 3 38 0 31 0 C 14 0 5 22 5 52 C 5 83 15 100 31 100 "
       "C 47 100 56 88 56 70 C 56 53 46 42 31 42 C 20 42 10 49 5 60",
    7: "M 3 2 L 57 2 L 22 100",
    8: "M 30 0 C 17 0 9 9 9 22 C 9 35 17 44 30 44 C 43 44 51 35 51 22 C 51 9 43 0 30 0 Z "
       "M 30 44 C 14 44 4 56 4 72 C 4 89 14 100 30 100 C 46 100 56 89 56 72 C 56 56 46 44 30 44 Z",
    9: "M 10 91 C 15 97 22 100 29 100 C 46 100 55 78 55 48 C 55 17 45 0 29 0 "
       "C 13 0 4 12 4 30 C 4 47 14 58 29 58 C 40 58 50 51 55 40",
}

# The seven segments of a panel digit, in the same box: top, upper right, lower right, bottom,
# lower left, upper left, middle.
SEGMENT_PATHS = {
    "a": "M 12 3 L 48 3", "b": "M 56 11 L 56 44", "c": "M 56 56 L 56 89", "d": "M 12 97 L 48 97",
    "e": "M 4 56 L 4 89", "f": "M 4 11 L 4 44", "g": "M 12 50 L 48 50",
}
LIT_SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


@dataclass(frozen=True)
class Layer:
    """One pass of strokes along a digit's paths."""
    colour: str
    width: float                    # canvas units
    opacity: float = 1.0
    shift: tuple = (0.0, 0.0)       # offset of the whole pass, canvas units
    jitter: float = 0.0             # random offset of each point, canvas units
    step: float = 3.0               # distance between points along a path, canvas units
    segments: str = "lit"           # panel digits only: "lit" or "all" segments


@dataclass(frozen=True)
class DigitSet:
    name: str
    size: tuple                     # picture width, height
    glyph_height: float             # height of a digit inside the picture
    layers: tuple
    slant: float = 0.0              # forward lean, x change per unit of height
    wobble: float = 0.0             # hand-drawn sets: random tilt (degrees) and offset per digit
    drips: int = 0                  # misted glass: runs of water below the strokes
    seven_segment: bool = False
    backdrop: str = ""              # drawn before the strokes
    defs: str = ""


# ---------------------------------------------------------------------------- the sets

WHEEL_W, WHEEL_H = 160, 220
FACE_TOP, FACE_BOTTOM = 34, 186     # the edges of the drum's front face in the window

WHEEL_DEFS = (
    '<linearGradient id="drum" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="220">'
    '<stop offset="0" stop-color="#2b2f33"/><stop offset="0.15" stop-color="#6d757c"/>'
    '<stop offset="0.155" stop-color="#a9b1b7"/><stop offset="0.36" stop-color="#e8ecee"/>'
    '<stop offset="0.62" stop-color="#c3cacf"/><stop offset="0.845" stop-color="#959da3"/>'
    '<stop offset="0.85" stop-color="#6d757c"/><stop offset="1" stop-color="#2b2f33"/>'
    '</linearGradient>'
)
WHEEL_BACKDROP = (
    f'<rect x="0" y="0" width="{WHEEL_W}" height="{WHEEL_H}" fill="url(#drum)"/>'
    # the edges between the front face and its neighbours on the drum
    f'<line x1="0" y1="{FACE_TOP}" x2="{WHEEL_W}" y2="{FACE_TOP}" stroke="#2b1d14" stroke-width="2" stroke-opacity="0.6"/>'
    f'<line x1="0" y1="{FACE_TOP + 2}" x2="{WHEEL_W}" y2="{FACE_TOP + 2}" stroke="#f6f8f9" stroke-width="1.5" stroke-opacity="0.7"/>'
    f'<line x1="0" y1="{FACE_BOTTOM}" x2="{WHEEL_W}" y2="{FACE_BOTTOM}" stroke="#2b1d14" stroke-width="2" stroke-opacity="0.6"/>'
    # the plate's window edge shades the drum at the top and the left
    f'<rect x="0" y="0" width="{WHEEL_W}" height="9" fill="#2b1d14" fill-opacity="0.35"/>'
    f'<rect x="0" y="0" width="6" height="{WHEEL_H}" fill="#2b1d14" fill-opacity="0.25"/>'
)

SETS = (
    # engraved in the steel drum: a lit lower-right lip, the dark groove, its floor
    DigitSet("wheel", (WHEEL_W, WHEEL_H), 124, (
        Layer("#f7f9fa", 18, 0.85, shift=(1.6, 1.8)),
        Layer("#2b1d14", 15),
        Layer("#4b5257", 4, 0.8, shift=(1.4, 1.6)),
    ), defs=WHEEL_DEFS, backdrop=WHEEL_BACKDROP),
    # a glowing green panel: unlit segments faintly there, the lit ones in three glow layers; a
    # dark rim round each lit segment keeps it apart from the green of the screen itself
    DigitSet("led", (140, 170), 124, (
        Layer("#3f5a3a", 11, 0.28, segments="all"),
        Layer("#58ff7a", 30, 0.10),
        Layer("#58ff7a", 19, 0.25),
        Layer("#04140a", 16),
        Layer("#6dff8c", 10),
        Layer("#e2ffe6", 4, 0.9),
    ), slant=0.08, seven_segment=True),
    # figures painted in gold on dark canvas, warm in the candlelight
    DigitSet("candle", (140, 170), 118, (
        Layer("#ffd98a", 32, 0.10, jitter=0.8, step=6),
        Layer("#ffd98a", 22, 0.14, jitter=0.8, step=6),
        Layer("#8a4f1e", 14, 0.75, shift=(1.4, 1.6), jitter=1.6, step=5),
        Layer("#d99a42", 12, 1.0, jitter=1.4, step=5),
        Layer("#f2c66c", 8, 0.9, shift=(-1.4, -1.0), jitter=1.6, step=5),
        Layer("#ffe6a8", 3, 0.55, shift=(-2.6, -2.2), jitter=1.2, step=7),
    ), slant=0.06, wobble=3),
    # wiped with a finger in misted glass: soft pale trails, water running from them; the water
    # gathered along each trail's edge is darker than the glass, so the trail stands out from it
    DigitSet("mist", (140, 170), 116, (
        Layer("#e4f1f7", 30, 0.10, jitter=1.0, step=6),
        Layer("#e4f1f7", 24, 0.16, jitter=0.8, step=5),
        Layer("#1f3346", 18, 0.5, jitter=0.8, step=5),
        Layer("#f1f8fb", 13, 0.80, jitter=0.6, step=4),
        Layer("#ffffff", 6, 0.55, shift=(-1.5, -1.5), jitter=0.5, step=4),
    ), wobble=4, drips=3),
    # scratched into steel with a nail: thin bright cuts, each gone over more than once, in a dark
    # groove that keeps them apart from the pale steel round them
    DigitSet("scratch", (140, 170), 120, (
        Layer("#1c1f22", 8, 0.85, jitter=1.0, step=8),
        Layer("#141618", 3.4, 0.7, shift=(-1.4, -1.4), jitter=1.4, step=8),
        Layer("#eef2f4", 3.2, 1.0, jitter=1.4, step=8),
        Layer("#ffffff", 2.0, 0.8, shift=(1.6, 0.8), jitter=1.8, step=9),
        Layer("#d7dde1", 1.8, 0.7, shift=(-1.0, 1.8), jitter=2.0, step=10),
    ), slant=0.10, wobble=5),
    # chalk on rough boards: dust round the strokes, the strokes broken by the grain
    DigitSet("chalk", (140, 170), 118, (
        Layer("#efe3c8", 22, 0.14, jitter=2.0, step=7),
        Layer("#f6f3ea", 12, 0.72, jitter=1.6, step=5),
        Layer("#ffffff", 8, 0.55, shift=(1.6, -1.2), jitter=2.0, step=5),
        Layer("#f6f3ea", 5, 0.6, shift=(-2.4, 1.4), jitter=2.2, step=6),
        Layer("#8a6240", 1.4, 0.35, jitter=2.2, step=4),
    ), slant=0.04, wobble=6),
)

# ---------------------------------------------------------------------------- paths to points


def parse_path(d):
    """Splits a path of M, L, C and Z commands into subpaths of (command, points)."""
    tokens = d.replace(",", " ").split()
    subpaths, i = [], 0
    while i < len(tokens):
        cmd = tokens[i]
        i += 1
        count = {"M": 1, "L": 1, "C": 3, "Z": 0}[cmd]
        points = [(float(tokens[i + 2 * k]), float(tokens[i + 2 * k + 1])) for k in range(count)]
        i += 2 * count
        if cmd == "M":
            subpaths.append([("M", points)])
        else:
            subpaths[-1].append((cmd, points))
    return subpaths


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def flatten(subpath, step):
    """Points along one subpath, about `step` apart (in the units of the path)."""
    start = current = subpath[0][1][0]
    points = [start]
    for cmd, pts in subpath[1:]:
        if cmd == "Z":
            cmd, pts = "L", [start]
        if cmd == "L":
            end = pts[0]
            n = max(1, math.ceil(math.dist(current, end) / step))
            points += [(current[0] + (end[0] - current[0]) * k / n,
                        current[1] + (end[1] - current[1]) * k / n) for k in range(1, n + 1)]
            current = end
        else:
            hull = math.dist(current, pts[0]) + math.dist(pts[0], pts[1]) + math.dist(pts[1], pts[2])
            n = max(2, math.ceil(hull / step))
            points += [bezier(current, pts[0], pts[1], pts[2], k / n) for k in range(1, n + 1)]
            current = pts[2]
    return points


# ---------------------------------------------------------------------------- drawing


def glyph_paths(digit_set, digit, layer):
    if not digit_set.seven_segment:
        return [DIGITS[digit]]
    names = "abcdefg" if layer.segments == "all" else LIT_SEGMENTS[digit]
    return [SEGMENT_PATHS[name] for name in names]


def placement(digit_set, rng):
    """Maps a point of the glyph box to the picture: scale, slant, and the hand's tilt and drift."""
    w, h = digit_set.size
    scale = digit_set.glyph_height / GLYPH_H
    tilt = math.radians(rng.uniform(-digit_set.wobble, digit_set.wobble))
    drift = (rng.uniform(-1, 1) * digit_set.wobble, rng.uniform(-1, 1) * digit_set.wobble * 0.6)
    cx, cy = GLYPH_W / 2, GLYPH_H / 2

    def place(p):
        x, y = (p[0] - cx) * scale, (p[1] - cy) * scale
        x -= y * digit_set.slant
        x, y = x * math.cos(tilt) - y * math.sin(tilt), x * math.sin(tilt) + y * math.cos(tilt)
        return (w / 2 + x + drift[0], h / 2 + y + drift[1])
    return place


def polyline_d(points):
    head, *rest = points
    return f"M{head[0]:.1f} {head[1]:.1f}" + "".join(f"L{x:.1f} {y:.1f}" for x, y in rest)


def stroke_element(d, layer):
    opacity = "" if layer.opacity >= 1 else f' stroke-opacity="{layer.opacity:g}"'
    return (f'<path d="{d}" fill="none" stroke="{layer.colour}" stroke-width="{layer.width:g}"{opacity}'
            ' stroke-linecap="round" stroke-linejoin="round"/>')


def drip_elements(digit_set, placed_points, rng):
    """Water running down from the lowest points of misted strokes."""
    lowest = sorted(placed_points, key=lambda p: -p[1])[: max(1, len(placed_points) // 4)]
    out = []
    for _ in range(digit_set.drips):
        x, y = rng.choice(lowest)
        length = rng.uniform(8, 20)
        bottom = min(digit_set.size[1] - 4, y + 8 + length)
        out.append(f'<path d="M{x:.1f} {y + 4:.1f}L{x + rng.uniform(-1, 1):.1f} {bottom:.1f}" fill="none" '
                   'stroke="#f1f8fb" stroke-width="3.2" stroke-opacity="0.3" stroke-linecap="round"/>')
    return out


def digit_svg(digit_set, digit):
    w, h = digit_set.size
    place = placement(digit_set, random.Random(f"{digit_set.name}/{digit}/hand"))
    scale = digit_set.glyph_height / GLYPH_H
    body, all_points = [], []
    for index, layer in enumerate(digit_set.layers):
        rng = random.Random(f"{digit_set.name}/{digit}/{index}")
        for d in glyph_paths(digit_set, digit, layer):
            for subpath in parse_path(d):
                points = []
                for p in flatten(subpath, layer.step / scale):
                    x, y = place(p)
                    points.append((x + layer.shift[0] + rng.uniform(-layer.jitter, layer.jitter),
                                   y + layer.shift[1] + rng.uniform(-layer.jitter, layer.jitter)))
                all_points += points
                body.append(stroke_element(polyline_d(points), layer))
    if digit_set.drips:
        body += drip_elements(digit_set, all_points, random.Random(f"{digit_set.name}/{digit}/drips"))
    defs = f"<defs>{digit_set.defs}</defs>\n" if digit_set.defs else ""
    backdrop = f"{digit_set.backdrop}\n" if digit_set.backdrop else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{defs}{backdrop}" + "\n".join(body) + "\n</svg>\n")


def output_path(content, digit_set, digit):
    if digit_set.name == "wheel":
        return content / "pictures" / "locks" / f"wheel{digit}.svg"
    return content / "pictures" / "clues" / digit_set.name / f"{digit}.svg"


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    if not (content / "pictures").is_dir():
        sys.exit(f"make_digit_svgs: {content}: no pictures folder here (give the content folder)")
    for digit_set in SETS:
        for digit in range(10):
            path = output_path(content, digit_set, digit)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(digit_svg(digit_set, digit))
    print(f"make_digit_svgs: wrote {len(SETS) * 10} pictures under {content / 'pictures'}")


if __name__ == "__main__":
    main()
