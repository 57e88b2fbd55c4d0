#!/usr/bin/env python3
"""Writes the page's icons into DIR: two pictures joined by a line on the game's backdrop,
at 180, 192 and 512 pixels, and a 512 one with room around it for masked launchers."""
import math
import os
import struct
import sys
import zlib

BACK = (0x28, 0x2C, 0x34)
LEFT = (0xFF, 0xD1, 0x66)
RIGHT = (0x06, 0xD6, 0xA0)
LINE = (0xFF, 0xFF, 0xFF)


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def icon(size, inset):
    px = bytearray(size * size * 3)
    s = size * (1 - 2 * inset)
    o = size * inset
    a = (o + s * 0.28, o + s * 0.64)
    b = (o + s * 0.72, o + s * 0.36)
    r = s * 0.17
    w = s * 0.05
    for y in range(size):
        for x in range(size):
            p = (x + 0.5, y + 0.5)
            colour, cover = BACK, 1.0
            # distance to the segment between the two discs
            dx, dy = b[0] - a[0], b[1] - a[1]
            t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
            d_line = math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy) - w
            layers = [(LINE, d_line), (LEFT, math.hypot(p[0] - a[0], p[1] - a[1]) - r),
                      (RIGHT, math.hypot(p[0] - b[0], p[1] - b[1]) - r)]
            out = list(BACK)
            for c, d in layers:
                k = max(0.0, min(1.0, 0.5 - d))
                out = [out[i] + (c[i] - out[i]) * k for i in range(3)]
            i = (y * size + x) * 3
            px[i:i + 3] = bytes(int(v + 0.5) for v in out)
    return px


def main():
    out = sys.argv[1]
    for name, size, inset in (("icon-180.png", 180, 0.04), ("icon-192.png", 192, 0.04),
                              ("icon-512.png", 512, 0.04), ("icon-512-maskable.png", 512, 0.14)):
        path = os.path.join(out, name)
        if not os.path.exists(path):
            png(path, size, icon(size, inset))


main()
