#!/usr/bin/env python3
"""Writes the plate of each number lock as SVG, in the look of the thing it is on:

    content/pictures/locks/plate_cupboard.svg     lock 1, three wheels: oiled timber, iron screws
    content/pictures/locks/plate_bookshelf.svg    lock 2, four wheels: brass, like the shelf's fittings
    content/pictures/locks/plate_pot.svg          lock 3, three wheels: glazed fired clay
    content/pictures/locks/plate_toolbox.svg      lock 4, three wheels: steel, the toolbox's red band
    content/pictures/locks/plate_little_box.svg   lock 5, three wheels: plum lacquer, gold inlay

Every plate has the same build (a body with a lit upper-left edge and a shaded lower-right one, an
inner line, one window per wheel with its bevel, a screw or rivet in each corner) so the wheels
(lock wheel pictures, 160 x 220) sit in the same place on every lock; only the materials differ.
Each plate is 300 high and 200 wide per wheel plus 60. Standard library only. From the source tree:

    python3 tools/make_lock_plates.py [CONTENT_DIR]
"""

import pathlib
import sys
from dataclasses import dataclass

OUTLINE = "#2b1d14"
WINDOW = "#1a120d"
HEIGHT = 300
WHEEL_PITCH = 200


@dataclass
class Material:
    what: str        # the comment at the top of the file
    body: str
    shade: str       # the lower-right edge, the inner line and the window surrounds
    light: str       # the upper-left edge and the window bevels
    fixing: str      # screw or rivet heads
    radius: int      # the body's corner radius
    band: str = ""   # a stripe of colour inside the edge, or none
    slotted: bool = True  # screws (a slot) or rivets (none)


PLATES = {
    "cupboard": (3, Material("an oiled timber plate, like the cupboard door it is set in", "#8a6240", "#6b4a2f", "#d3ab7a", "#6d757c", 18)),
    "bookshelf": (4, Material("a brass plate, like the bookshelf's fittings", "#c9a24a", "#9a7430", "#f1d488", "#9a7430", 24)),
    "pot": (3, Material("a glazed clay plate, fired with the pot", "#9c5a3c", "#6e3b26", "#d08a62", "#6e3b26", 60, slotted=False)),
    "toolbox": (3, Material("a steel plate with the toolbox's red band", "#6d757c", "#3c4146", "#a9b1b7", "#a9b1b7", 8, band="#a33b2b", slotted=False)),
    "little_box": (3, Material("a plum lacquer plate with gold inlay, like the little music box", "#7a4e80", "#4f3053", "#c9a24a", "#c9a24a", 30, band="#c9a24a")),
}


def plate(wheels: int, m: Material) -> str:
    w = WHEEL_PITCH * wheels + 60
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{HEIGHT}" viewBox="0 0 {w} {HEIGHT}">',
           f"<!-- the lock plate with {wheels} wheel windows: {m.what}; the wheels are drawn into the windows -->",
           f'<g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">',
           f'<rect x="3" y="3" width="{w - 6}" height="{HEIGHT - 6}" rx="{m.radius}" fill="{m.body}"/>']
    r = min(m.radius, 24)
    out.append(f'<path d="M{w - 14} {6 + r} V{HEIGHT - 6 - r} Q{w - 14} {HEIGHT - 14} {w - 6 - r} {HEIGHT - 14} H{6 + r}" fill="none" stroke="{m.shade}" stroke-width="6"/>')
    out.append(f'<path d="M10 {HEIGHT - 6 - r} V{6 + r} Q10 10 {6 + r} 10 H{w - 6 - r}" fill="none" stroke="{m.light}" stroke-width="4"/>')
    if m.band:
        out.append(f'<rect x="16" y="16" width="{w - 32}" height="{HEIGHT - 32}" rx="{max(r - 6, 4)}" fill="none" stroke="{m.band}" stroke-width="6"/>')
    out.append(f'<rect x="22" y="22" width="{w - 44}" height="{HEIGHT - 44}" rx="{max(r - 10, 4)}" fill="none" stroke="{m.shade}" stroke-width="3"/>')
    for i in range(wheels):
        x = 41 + WHEEL_PITCH * i
        out.append(f'<rect x="{x}" y="31" width="178" height="238" rx="6" fill="{m.shade}" stroke-width="4"/>')
        out.append(f'<path d="M{x + 178} 31 L{x + 169} 40 V260 H{x + 9} L{x} 269 H{x + 178} Z" fill="{m.light}" stroke="none"/>')
        out.append(f'<rect x="{x + 9}" y="40" width="160" height="220" fill="{WINDOW}" stroke-width="3"/>')
        out.append(f'<path d="M{x - 11} 140 L{x - 3} 150 L{x - 11} 160 Z M{x + 189} 140 L{x + 181} 150 L{x + 189} 160 Z" fill="{OUTLINE}" stroke="none"/>')
    for cx, cy in ((26, 26), (w - 26, 26), (26, HEIGHT - 26), (w - 26, HEIGHT - 26)):
        out.append(f'<circle cx="{cx}" cy="{cy}" r="10" fill="{m.fixing}" stroke-width="3.5"/>')
        if m.slotted:
            out.append(f'<path d="M{cx - 6} {cy + 4} L{cx + 6} {cy - 4}" stroke-width="3"/>')
        out.append(f'<path d="M{cx - 7} {cy - 1} A7 7 0 0 1 {cx - 1} {cy - 7}" fill="none" stroke="{m.light}" stroke-width="2"/>')
    out += ["</g>", "</svg>", ""]
    return "\n".join(out)


def main() -> None:
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    for name, (wheels, material) in PLATES.items():
        (content / "pictures" / "locks" / f"plate_{name}.svg").write_text(plate(wheels, material))


if __name__ == "__main__":
    main()
