#!/usr/bin/env python3
"""Prints how well each clue's digits stand out from the view they are drawn on.

For every digit set of make_digit_svgs.py that is shown on a room view, it takes the view's colours
under the clue (its darker and its lighter pixels in the clue's box: the 10th and 90th percentile by
luminance) and lays the set's stroke layers over each, as the rasteriser does, at two places across
a stroke: inside its body (just within the edge of the body layer, where the thin highlight does not
reach) and, if the set has one, in the darker rim round it. It prints the WCAG contrast ratio of the
body against the view, of the rim against the view and of the body against its rim, the lower of the
two backdrops; a clue reads when its body stands at 3 : 1 against the view, or its rim does and the
body stands at 3 : 1 against the rim. Offsets and jitter of the layers are left out: they move a
layer by a unit or two, not its colour. Standard library only.
From the source tree:

    python3 tools/clue_contrast.py [CONTENT_DIR]
"""

import pathlib
import struct
import sys
import zlib

sys.dont_write_bytecode = True   # run from the source tree by CTest: leave no __pycache__ there
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_digit_svgs  # noqa: E402  (the layer tables of the digit sets)

VIEW_W, VIEW_H = 1080, 1300
MIN_RATIO = 3.0   # what a picture that carries meaning needs against what is round it


# Where each set is shown: the view, and the clue's box in it (centre offset from the view's middle,
# y up, as the scene file gives it), with the colours of the set's body layer and of its rim.
CLUES = (
    dict(set="scratch", view="View020", y=-300, w=420, h=150, body="#eef2f4", rim="#1c1f22"),
    dict(set="led", view="View043", y=60, w=420, h=170, body="#6dff8c", rim="#04140a"),
    dict(set="mist", view="View046", y=120, w=420, h=170, body="#f1f8fb", rim="#1f3346"),
    dict(set="candle", view="View032", y=120, w=420, h=170, body="#d99a42", rim=None),
    dict(set="chalk", view="View047", y=-200, w=560, h=170, body="#f6f3ea", rim=None),
)


def read_png_rgb(path):
    """The rows of an 8-bit RGB or RGBA PNG without interlacing, and its channels per pixel."""
    data = path.read_bytes()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour_type not in (2, 6) or interlace:
        sys.exit(f"clue_contrast: {path}: not an 8-bit RGB or RGBA PNG without interlacing")
    channels = 3 if colour_type == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride if kind else 0):   # render-pictures writes unfiltered rows
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - up_left), 2, up_left))[2]
                line[x] = (line[x] + near) & 255
        rows.append(line)
        previous = line
    return rows, channels


def pixel(picture, x, y):
    rows, channels = picture
    return tuple(rows[y][x * channels:x * channels + 3])


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((luminance(a), luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


BACKDROP_PERCENTILES = (0.10, 0.90)   # the darker and the lighter parts of the view under a clue


def view_colours_under(view, clue):
    """The view's darker and lighter colours in the clue's box (a gradient, a screen's glow)."""
    cx, cy = VIEW_W // 2, VIEW_H // 2 - clue["y"]
    pixels = sorted((pixel(view, x, y) for y in range(cy - clue["h"] // 2, cy + clue["h"] // 2)
                     for x in range(cx - clue["w"] // 2, cx + clue["w"] // 2)), key=luminance)
    return [pixels[int(p * (len(pixels) - 1))] for p in BACKDROP_PERCENTILES]


def colour_across(layers, backdrop, distance):
    """The colour at `distance` units from a stroke's centre line: every layer wide enough, in order."""
    colour = backdrop
    for layer in layers:
        if layer.width / 2 > distance:
            a = layer.opacity
            colour = tuple(f * a + c * (1 - a) for f, c in zip(rgb(layer.colour), colour))
    return colour


def half_width(layers, colour):
    widths = [layer.width for layer in layers if layer.colour == colour]
    return max(widths) / 2 if widths else None


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    sets = {digit_set.name: digit_set for digit_set in make_digit_svgs.SETS}
    failing = 0
    for clue in CLUES:
        path = content / "pictures" / "room" / f"{clue['view']}.png"
        if not path.is_file():
            sys.exit(f"clue_contrast: {path}: no such picture")
        layers = [layer for layer in sets[clue["set"]].layers if layer.segments == "lit"]
        body_edge = half_width(layers, clue["body"])
        rim_edge = half_width(layers, clue["rim"]) if clue["rim"] else None
        has_rim = rim_edge is not None and rim_edge > body_edge
        figures = []   # (body : view, rim : view, body : rim) on each backdrop
        for backdrop in view_colours_under(read_png_rgb(path), clue):
            body = colour_across(layers, backdrop, body_edge - 0.5)
            rim = colour_across(layers, backdrop, (body_edge + rim_edge) / 2) if has_rim else None
            figures.append((contrast(body, backdrop), contrast(rim, backdrop) if rim else None,
                            contrast(body, rim) if rim else None))
        body_view = min(f[0] for f in figures)
        line = f"{clue['set']:8} on {clue['view']}: body {body_view:.2f} : 1"
        reads = body_view >= MIN_RATIO
        if has_rim:
            rim_view, body_rim = min(f[1] for f in figures), min(f[2] for f in figures)
            line += f", rim {rim_view:.2f} : 1, body against rim {body_rim:.2f} : 1"
            reads = reads or min(rim_view, body_rim) >= MIN_RATIO
        print(line + ("" if reads else f"   (under {MIN_RATIO:g} : 1)"))
        failing += not reads
    sys.exit(1 if failing else 0)


if __name__ == "__main__":
    main()
