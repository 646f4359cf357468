# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pixel questions about screenshots taken as binary PPM files (P6, 8 bit).

    dark(path, region)       -> (count, width, height) of the dark pixels
                                (width x height is their bounding box)
    blue(path, region)       -> number of blue pixels
    diff(a, b, region)       -> number of pixels that differ clearly
    newdark(a, b, region)    -> number of pixels dark in b but not in a

A region is (x, y, width, height) in screen pixels, clipped to the picture.
"""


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
            raise ValueError(f"{path}: not an 8-bit binary PPM")
        self.width = int(fields[1])
        self.height = int(fields[2])
        self.data = data[pos + 1:]
        if len(self.data) < self.width * self.height * 3:
            raise ValueError(f"{path}: truncated picture")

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


def dark(path, region):
    xs, ys = [], []
    for col, row, p in Picture(path).region(*region):
        if is_dark(p):
            xs.append(col)
            ys.append(row)
    if not xs:
        return 0, 0, 0
    return len(xs), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def blue(path, region):
    return sum(1 for _, _, p in Picture(path).region(*region) if is_blue(p))


def pairs(a, b, region):
    before, after = Picture(a), Picture(b)
    for col, row, p in before.region(*region):
        q = after.pixel(col, row)
        if q is not None:
            yield p, q


def diff(a, b, region):
    return sum(1 for p, q in pairs(a, b, region) if differs(p, q))


def newdark(a, b, region):
    return sum(1 for p, q in pairs(a, b, region) if is_dark(q) and not is_dark(p))
