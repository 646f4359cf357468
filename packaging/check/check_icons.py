#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the installed hicolor icons against the application icon.

Usage: check_icons.py PICTURES_DIR HICOLOR_DIR SIZE...

For every SIZE, HICOLOR_DIR/SIZExSIZE/apps/zarn.png must be a SIZE x SIZE
picture in which each pixel is the source pixel under it (nearest
neighbour: source x = x * width // SIZE, likewise for y), so the pixel art
stays crisp and no colour is blended. The source is the icon drawn for that
size, PICTURES_DIR/zarn-SIZE.xpm, where there is one (then the copy is
exact), otherwise the 32 x 32 PICTURES_DIR/zarn.png. Exits 1 with a message
on the first mismatch.
"""

import os
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # colour type -> samples per pixel


def read_png(path):
    """Returns (width, height, rows of RGBA tuples) for 8-bit, non-interlaced PNGs."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("%s is not a PNG file" % path)
    offset = len(PNG_SIGNATURE)
    header = None
    palette = b""
    transparency = b""
    compressed = b""
    while offset < len(data):
        length, kind = struct.unpack_from(">I4s", data, offset)
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour_type not in CHANNELS:
        raise ValueError("%s: only 8-bit, non-interlaced PNGs are read here" % path)
    samples = CHANNELS[colour_type]
    stride = width * samples
    raw = zlib.decompress(compressed)

    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - samples] if i >= samples else 0
            up = previous[i]
            upper_left = previous[i - samples] if i >= samples else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - upper_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - upper_left))
                predictor = (left, up, upper_left)[distances.index(min(distances))]
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError("%s: unknown row filter %d" % (path, kind))
        previous = line

        pixels = []
        for x in range(width):
            sample = line[x * samples:(x + 1) * samples]
            if colour_type == 6:
                pixels.append(tuple(sample))
            elif colour_type == 2:
                pixels.append(tuple(sample) + (255,))
            elif colour_type == 0:
                pixels.append((sample[0],) * 3 + (255,))
            elif colour_type == 4:
                pixels.append((sample[0],) * 3 + (sample[1],))
            else:
                index = sample[0]
                alpha = transparency[index] if index < len(transparency) else 255
                pixels.append(tuple(palette[3 * index:3 * index + 3]) + (alpha,))
        rows.append(pixels)
    return width, height, rows


def read_xpm(path):
    """Returns (width, height, rows of RGBA tuples) for XPM files with one
    character per pixel and colours given as #RRGGBB or None."""
    with open(path, encoding="ascii") as file:
        strings = [line.split('"')[1] for line in file if line.startswith('"')]
    width, height, count, per_pixel = (int(value) for value in strings[0].split()[:4])
    if per_pixel != 1:
        raise ValueError("%s: only one character per pixel is read here" % path)
    colours = {}
    for entry in strings[1:1 + count]:
        key, kind, value = entry[0], entry[2:].split()[0], entry[2:].split()[1]
        if kind != "c":
            raise ValueError("%s: colour %r is not a 'c' colour" % (path, key))
        if value == "None":
            colours[key] = (0, 0, 0, 0)
        else:
            colours[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    rows = [[colours[key] for key in row] for row in strings[1 + count:1 + count + height]]
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError("%s: the pixel rows do not match its %dx%d size" % (path, width, height))
    return width, height, rows


def read_source(pictures, size):
    drawn = os.path.join(pictures, "zarn-%d.xpm" % size)
    if os.path.exists(drawn):
        return "the icon drawn for %dx%d" % (size, size), read_xpm(drawn)
    return "nearest-neighbour copy of the application icon", read_png(os.path.join(pictures, "zarn.png"))


def same_colour(a, b):
    # A fully transparent pixel has no colour worth comparing.
    return a == b or (a[3] == 0 and b[3] == 0)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    for size in (int(argument) for argument in sys.argv[3:]):
        what, (source_width, source_height, source) = read_source(sys.argv[1], size)
        path = "%s/%dx%d/apps/zarn.png" % (sys.argv[2], size, size)
        width, height, rows = read_png(path)
        if (width, height) != (size, size):
            sys.exit("%s is %dx%d, expected %dx%d" % (path, width, height, size, size))
        for y in range(size):
            for x in range(size):
                expected = source[y * source_height // size][x * source_width // size]
                if not same_colour(rows[y][x], expected):
                    sys.exit("%s: pixel (%d, %d) is %r, the source pixel under it is %r"
                             % (path, x, y, rows[y][x], expected))
        print("%dx%d: %s" % (size, size, what))


if __name__ == "__main__":
    main()
