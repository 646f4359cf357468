#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixel questions about screenshots taken as binary PPM files (P6, 8 bit).

    pixels.py dark IMG X Y W H        -> "COUNT WIDTH HEIGHT" of the dark pixels
                                         (WIDTH x HEIGHT is their bounding box)
    pixels.py blue IMG X Y W H        -> number of blue pixels
    pixels.py diff A B X Y W H        -> number of pixels that differ clearly
    pixels.py newdark A B X Y W H     -> number of pixels dark in B but not in A

All coordinates are screen pixels; a region is clipped to the picture.
"""

import sys


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                while data[pos:pos + 1] not in (b"\n", b""):
                    pos += 1
                continue
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise SystemExit(f"{path}: not an 8-bit binary PPM")
        self.width = int(fields[1])
        self.height = int(fields[2])
        self.data = data[pos + 1:]
        if len(self.data) < self.width * self.height * 3:
            raise SystemExit(f"{path}: truncated picture")

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        off = (y * self.width + x) * 3
        return self.data[off], self.data[off + 1], self.data[off + 2]

    def region(self, x, y, w, h):
        """(x, y, (r, g, b)) for every pixel of the region inside the picture."""
        for row in range(max(0, y), min(self.height, y + h)):
            for col in range(max(0, x), min(self.width, x + w)):
                yield col, row, self.pixel(col, row)


def is_dark(p):
    return p[0] + p[1] + p[2] < 3 * 110


def is_blue(p):
    r, g, b = p
    return b > 100 and b > r + 50 and b > g + 30


def differs(p, q, tolerance=24):
    return max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > tolerance


def cmd_dark(img, x, y, w, h):
    pic = Picture(img)
    xs, ys = [], []
    for col, row, p in pic.region(x, y, w, h):
        if is_dark(p):
            xs.append(col)
            ys.append(row)
    if not xs:
        return "0 0 0"
    return f"{len(xs)} {max(xs) - min(xs) + 1} {max(ys) - min(ys) + 1}"


def cmd_blue(img, x, y, w, h):
    pic = Picture(img)
    return str(sum(1 for _, _, p in pic.region(x, y, w, h) if is_blue(p)))


def pairs(a, b, x, y, w, h):
    before, after = Picture(a), Picture(b)
    for col, row, p in before.region(x, y, w, h):
        q = after.pixel(col, row)
        if q is not None:
            yield p, q


def cmd_diff(a, b, x, y, w, h):
    return str(sum(1 for p, q in pairs(a, b, x, y, w, h) if differs(p, q)))


def cmd_newdark(a, b, x, y, w, h):
    return str(sum(1 for p, q in pairs(a, b, x, y, w, h) if is_dark(q) and not is_dark(p)))


def main(argv):
    commands = {
        "dark": (cmd_dark, 1, 4),
        "blue": (cmd_blue, 1, 4),
        "diff": (cmd_diff, 2, 4),
        "newdark": (cmd_newdark, 2, 4),
    }
    if len(argv) < 2 or argv[1] not in commands:
        raise SystemExit(__doc__)
    func, files, numbers = commands[argv[1]]
    args = argv[2:]
    if len(args) != files + numbers:
        raise SystemExit(__doc__)
    try:
        values = [int(v) for v in args[files:]]
    except ValueError:
        raise SystemExit(f"not a whole number among {args[files:]}")
    print(func(*args[:files], *values))


if __name__ == "__main__":
    main(sys.argv)
