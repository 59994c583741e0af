#!/usr/bin/env python3
"""Renders a glyph file as a PNG for checking by eye: the 256 glyphs in a 16 x 16 grid, then a
few lines of sample text and box drawing set solid, all at the given zoom.

Usage: preview.py GLYPH_FILE OUT.png [ZOOM [CLOSE_UP_ZOOM]]
With a close-up zoom, OUT-grid-a.png, OUT-grid-b.png (the two halves of the grid) and
OUT-text.png (the sample alone) are written next to OUT.png.
"""

import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from genglyphs import parse  # noqa: E402

SAMPLE = [
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! ?@#$%&*()[]{}<>",
    "N0CALL-9>VEXA,WIDE3-3*:!4903.50N/07201.75W-Test 73 de OE1XYZ",
    "jpgqy Jig Quay sphinx; \"quoted\" 'it's' a_b c|d ~^`\\/ +-=,.:;",
    "Ça fait Übermäßig ñandú él crème Größe Åland æsir Ærö ÿ ¿¡ «»",
    "╔══╤══╗ ┌──┬──┐ ╓──╥──╖ ╒══╤══╕ ╔══╦══╗ ░░▒▒▓▓██▄▀▌▐",
    "║AB│CD║ │AB│CD│ ║AB║CD║ │AB│CD│ ║AB║CD║ ░░▒▒▓▓██▀▄▐▌",
    "╟──┼──╢ ├──┼──┤ ╟──╫──╢ ╞══╪══╡ ╠══╬══╣ ⌠ ▲ ► ◄ ▼ ↑↓→←",
    "╚══╧══╝ └──┴──┘ ╙──╨──╜ ╘══╧══╛ ╚══╩══╝ ⌡ ▬ ∟ ↔ ↕ ↨ ‼¶§",
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ x²+y² ≤ r² ½ ¼ 45°",
    "☺☻♥♦♣♠•◘○◙♂♀♪♫☼ ⌂",
]


# What the screen draws for the control bytes 0x01-0x1F (the codec leaves them controls).
PICTOGRAPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_table():
    table = {}
    for b in range(256):
        ch = bytes([b]).decode("cp437")
        table.setdefault(ch, b)
    for i, ch in enumerate(PICTOGRAPHS):
        table[ch] = i + 1
    table["\u2302"] = 0x7F
    return table


def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(glyphs, h, grid_rows, sample, zoom, path):
    gap = 2
    grid_w = 16 * (8 + gap) + gap if grid_rows else 0
    width = max(grid_w, max((len(t) for t in sample), default=0) * 8 + 8)
    grid_h = len(grid_rows) * (h + gap) + gap if grid_rows else 0
    height = grid_h + (len(sample) * h + 12 if sample else 0)
    img = [[(60, 60, 60)] * width for _ in range(height)]
    lookup = cp437_table()

    def draw(code, x0, y0, ink, paper):
        g = glyphs.get(code)
        for y in range(h):
            for x in range(8):
                on = g is not None and g.rows[y][x] == "#"
                img[y0 + y][x0 + x] = ink if on else paper
        if g is None:
            for d in range(8):
                img[y0 + d][x0 + d] = (255, 0, 0)

    for i, grid_row in enumerate(grid_rows):
        for col in range(16):
            draw(grid_row * 16 + col, gap + col * (8 + gap), gap + i * (h + gap), (255, 255, 255),
                 (0, 0, 170))
    for i, line in enumerate(sample):
        for j, ch in enumerate(line):
            draw(lookup.get(ch, 0x3F), 4 + j * 8, grid_h + 6 + i * h, (255, 255, 85), (0, 0, 0))
    pixels = []
    for y in range(height * zoom):
        row = img[y // zoom]
        for x in range(width * zoom):
            pixels.extend(row[x // zoom])
    png(path, width * zoom, height * zoom, pixels)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    _, glyphs, h = parse(sys.argv[1])
    out = sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    render(glyphs, h, list(range(16)), SAMPLE, zoom, out)
    if len(sys.argv) > 4:
        # close-ups for checking single pixels: the two halves of the grid and the sample text
        stem = out[:-4] if out.endswith(".png") else out
        big = int(sys.argv[4])
        render(glyphs, h, list(range(8)), [], big, stem + "-grid-a.png")
        render(glyphs, h, list(range(8, 16)), [], big, stem + "-grid-b.png")
        render(glyphs, h, [], SAMPLE, zoom, stem + "-text.png")


if __name__ == "__main__":
    main()
