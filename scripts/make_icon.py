#!/usr/bin/env python3
"""Draws the launcher's icon: a 16x16 and a 32x32 image at 256 colours (8 bits a pixel, with a
colour table of the five colours used), with the logo's two colours (an orange-red Q and a green
V) on the splash window's light grid.

Each image is stored as a PNG of eight bits a pixel, as Windows Vista and later take them in an
icon: compressed, it takes a fifth of the room of the uncompressed bitmap and its mask.

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys
import zlib

WHITE = (255, 255, 255)
PEN_A = (192, 225, 235)
PEN_B = (218, 236, 242)
ORANGE = (225, 94, 55)
GREEN = (0, 135, 14)
PALETTE = [WHITE, PEN_A, PEN_B, ORANGE, GREEN]


def draw(size):
    """Returns rows of palette indices, top row first."""
    s = size / 32.0
    pixels = [[0] * size for _ in range(size)]
    pitch = max(4, round(9 * s))
    for y in range(size):
        for x in range(size):
            if x % pitch == 1 or y % pitch == 1:
                pixels[y][x] = 1
            elif x % pitch == 2 or y % pitch == 2:
                pixels[y][x] = 2
    # Q: a ring in the left half with a short tail.
    cx, cy, outer, inner = 9.5 * s, 13.5 * s, 8.5 * s, 5.0 * s
    for y in range(size):
        for x in range(size):
            d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            if inner ** 2 <= d2 <= outer ** 2:
                pixels[y][x] = 3
    for i in range(max(2, round(6 * s))):
        tx, ty = round(12 * s) + i, round(19 * s) + i
        for w in range(max(1, round(2 * s))):
            if tx + w < size and ty < size:
                pixels[ty][tx + w] = 3
    # V: two strokes meeting at the bottom of the right half.
    top, bottom = round(6 * s), round(28 * s)
    left, right = 17 * s, 31 * s
    stroke = max(1.0, 2.6 * s)
    middle = (left + right) / 2
    for y in range(top, bottom):
        t = (y - top) / max(1, bottom - top)
        for edge in (left + (middle - left) * t, right - (right - middle) * t):
            for x in range(size):
                if abs(x + 0.5 - edge) <= stroke / 2:
                    pixels[y][x] = 4
    return pixels


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def image(size):
    """A PNG: eight bits a pixel from a palette of the colours the image uses, every pixel opaque.
    Its bytes depend on nothing but the drawing."""
    pixels = draw(size)
    header = struct.pack('>IIBBBBB', size, size, 8, 3, 0, 0, 0)  # 8 bits, palette colours
    palette = b''.join(bytes(colour) for colour in PALETTE)
    rows = b''.join(b'\0' + bytes(row) for row in pixels)  # each row unfiltered
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'PLTE', palette) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def main():
    images = [image(16), image(32)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(sys.argv[1], 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
