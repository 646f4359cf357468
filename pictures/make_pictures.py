#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zarn developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the game's pictures in this folder.

    /usr/bin/python3 pictures/make_pictures.py

Needs Debian's python3-pil, python3-numpy and python3-skimage (the two
portrait photographs are taken from the sample images that python3-skimage
ships). The output is the same on every run: nothing random, no time stamps.

Files written next to this script:
    monitor.jpg           50 x 50 baseline JFIF JPEG, 4:2:0, 96 dpi
    portrait-marta.bmp    78 x 96 BMP, 24 bpp, BI_RGB, bottom-up
    portrait-sandoru.bmp  107 x 115 BMP, 24 bpp, BI_RGB, bottom-up
    zarn.ico              one 32 x 32 image, 16 colours, 4 bpp
    zarn.png              the same 32 x 32 pixels as a PNG
"""

import io
import os
import struct
import sys

from PIL import Image, ImageDraw

import skimage.data

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.dirname(os.path.abspath(skimage.data.__file__))

# ---------------------------------------------------------------------------
# Monitor picture
# ---------------------------------------------------------------------------

MONITOR_SIZE = 50
MONITOR_TARGET_BYTES = 1454
BUTTON_FACE = (240, 240, 240)


def draw_monitor():
    """A beige monitor with a blue screen on a small stand, 50 x 50.

    Drawn four times larger and averaged down so the edges are soft, as in
    a photograph-like bitmap. The right-most column and the bottom row are
    left as background: the picture boxes cut them off.
    """
    s = 4
    img = Image.new("RGB", (MONITOR_SIZE * s, MONITOR_SIZE * s), BUTTON_FACE)
    d = ImageDraw.Draw(img)

    def box(x0, y0, x1, y1, fill, outline=None, radius=0, width=1):
        # Coordinates in picture pixels; x1, y1 exclusive.
        rect = [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]
        if radius:
            d.rounded_rectangle(rect, radius * s, fill=fill,
                                outline=outline, width=width * s)
        else:
            d.rectangle(rect, fill=fill, outline=outline, width=width * s)

    outline = (96, 92, 84)
    bezel = (214, 208, 190)
    bezel_dark = (178, 171, 152)

    # Foot and neck behind the case.
    box(13, 41, 36, 46, bezel_dark, outline, radius=2)
    box(14, 41, 35, 43, bezel)
    box(21, 35, 28, 42, bezel_dark, outline)

    # Case with a darker lower edge.
    box(3, 3, 47, 38, bezel, outline, radius=3)
    box(4, 34, 46, 37, bezel_dark)

    # Screen: inset frame, then a blue face brighter towards the top left.
    box(7, 6, 43, 32, (70, 70, 78))
    screen_x0, screen_y0, screen_x1, screen_y1 = 8, 7, 42, 31
    for y in range(screen_y0 * s, screen_y1 * s):
        for x in range(screen_x0 * s, screen_x1 * s):
            t = ((x - screen_x0 * s) + (y - screen_y0 * s)) / (
                (screen_x1 - screen_x0 + screen_y1 - screen_y0) * s)
            r = int(40 - 30 * t)
            g = int(110 - 70 * t)
            b = int(230 - 60 * t)
            img.putpixel((x, y), (r, g, b))
    # A glint on the glass.
    d.polygon([(10 * s, 9 * s), (22 * s, 9 * s), (12 * s, 19 * s),
               (10 * s, 19 * s)], fill=(92, 150, 240))

    # Power lamp and button on the lower edge.
    box(40, 34, 42, 36, (40, 190, 60))
    box(36, 34, 39, 36, (150, 144, 128))

    return img.resize((MONITOR_SIZE, MONITOR_SIZE), Image.BOX)


def encode_jpeg(img, quality):
    out = io.BytesIO()
    img.save(out, "JPEG", quality=quality, subsampling=2, dpi=(96, 96),
             progressive=False, optimize=False)
    return out.getvalue()


def make_monitor():
    img = draw_monitor()
    # The quality whose file comes closest to the target size; ties go to
    # the higher quality.
    best = None
    for q in range(100, 0, -1):
        data = encode_jpeg(img, q)
        diff = abs(len(data) - MONITOR_TARGET_BYTES)
        if best is None or diff < best[0]:
            best = (diff, q, data)
    _, quality, data = best
    check_jpeg(data)
    write("monitor.jpg", data)
    return quality


def check_jpeg(data):
    """Refuses anything but baseline JFIF 1.01, 96 dpi, 8 bit, 3 x 4:2:0."""
    assert data[:2] == b"\xff\xd8", "no SOI"
    pos = 2
    seen_app0 = seen_sof0 = False
    while pos < len(data):
        assert data[pos] == 0xFF, "marker expected"
        marker = data[pos + 1]
        if marker == 0xDA:  # start of scan: the headers are done
            break
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        body = data[pos + 4:pos + 2 + length]
        if marker == 0xE0 and body[:5] == b"JFIF\0":
            major, minor, unit, xd, yd = struct.unpack(">BBBHH", body[5:12])
            assert (major, minor) == (1, 1), "JFIF version"
            assert (unit, xd, yd) == (1, 96, 96), "density"
            seen_app0 = True
        assert marker not in (0xC1, 0xC2, 0xC3), "not baseline"
        if marker == 0xC0:
            precision, h, w, n = struct.unpack(">BHHB", body[:6])
            assert (precision, w, h, n) == (8, 50, 50, 3), "frame"
            factors = [body[6 + 3 * i + 1] for i in range(3)]
            assert factors == [0x22, 0x11, 0x11], "sampling"
            seen_sof0 = True
        pos += 2 + length
    assert seen_app0 and seen_sof0, "JFIF or SOF0 header missing"
    assert data[-2:] == b"\xff\xd9", "no EOI"


# ---------------------------------------------------------------------------
# Portraits
# ---------------------------------------------------------------------------

# Each: source file in python3-skimage, crop box in source pixels
# (left, top, right, bottom; its shape matches the output), output size,
# and the eye bar in source pixels.
PORTRAITS = [
    # Eileen Collins, NASA portrait.
    ("portrait-marta.bmp", "astronaut.png",
     (105, 0, 345, 295), (78, 96), (176, 90, 274, 112)),
    # The cameraman, Lav Varshney's photograph.
    ("portrait-sandoru.bmp", "camera.png",
     (120, 46, 330, 272), (107, 115), (200, 136, 258, 160)),
]


def make_portrait(name, source, crop, size, bar):
    img = Image.open(os.path.join(SAMPLES, source)).convert("RGB")
    left, top, right, bottom = crop
    img = img.crop(crop).resize(size, Image.LANCZOS)
    # The bar goes on after scaling so its edges stay sharp.
    sx = size[0] / (right - left)
    sy = size[1] / (bottom - top)
    bx0 = round((bar[0] - left) * sx)
    by0 = round((bar[1] - top) * sy)
    bx1 = round((bar[2] - left) * sx)
    by1 = round((bar[3] - top) * sy)
    ImageDraw.Draw(img).rectangle([bx0, by0, bx1 - 1, by1 - 1], fill=(0, 0, 0))
    write(name, encode_bmp24(img))


def encode_bmp24(img):
    """BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bpp, BI_RGB, bottom-up."""
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    raw = img.tobytes("raw", "BGR")
    rows = [raw[y * w * 3:(y + 1) * w * 3] + pad for y in range(h - 1, -1, -1)]
    pixels = b"".join(rows)
    ppm = 3780  # 96 dpi
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels),
                       ppm, ppm, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + pixels


# ---------------------------------------------------------------------------
# Application icon
# ---------------------------------------------------------------------------

# The standard 16-colour Windows palette.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = -1


def draw_icon():
    """32 x 32 palette indices: a monitor with a blue screen on a network
    line that runs to two more machines. CLEAR marks transparent pixels."""
    px = [[CLEAR] * 32 for _ in range(32)]

    def fill(x0, y0, x1, y1, c):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    def frame(x0, y0, x1, y1, c):
        fill(x0, y0, x1, y0, c)
        fill(x0, y1, x1, y1, c)
        fill(x0, y0, x0, y1, c)
        fill(x1, y0, x1, y1, c)

    # Monitor case, lit from the top left.
    fill(4, 1, 27, 19, SILVER)
    frame(4, 1, 27, 19, BLACK)
    fill(5, 2, 26, 2, WHITE)
    fill(5, 2, 5, 18, WHITE)
    fill(6, 18, 26, 18, GREY)
    fill(26, 3, 26, 18, GREY)
    # Screen with a few lines of console text.
    fill(7, 4, 24, 16, BLUE)
    frame(7, 4, 24, 16, NAVY)
    fill(9, 6, 16, 6, WHITE)
    fill(9, 8, 20, 8, AQUA)
    fill(9, 10, 14, 10, AQUA)
    fill(9, 12, 10, 12, WHITE)
    # Power lamp.
    px[17][24] = LIME
    # Stand.
    fill(13, 20, 18, 21, GREY)
    fill(13, 20, 13, 21, BLACK)
    fill(18, 20, 18, 21, BLACK)
    fill(10, 22, 21, 24, SILVER)
    frame(10, 22, 21, 24, BLACK)
    fill(11, 23, 20, 23, WHITE)

    # Network: a drop from the stand to a bus with a node at each end.
    fill(15, 25, 16, 26, RED)
    fill(3, 27, 28, 28, RED)
    for x0 in (0, 26):
        fill(x0, 25, x0 + 5, 30, GREEN)
        frame(x0, 25, x0 + 5, 30, BLACK)
        fill(x0 + 1, 26, x0 + 4, 26, LIME)
    return px


def encode_ico(px):
    """ICONDIR, one ICONDIRENTRY, then the DIB: BITMAPINFOHEADER with the
    doubled height, a 16-entry palette, the 4-bpp XOR bitmap and the 1-bpp
    AND mask, both bottom-up."""
    w = h = 32
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        row = [0 if c == CLEAR else c for c in px[y]]
        for x in range(0, w, 2):
            xor.append((row[x] << 4) | row[x + 1])
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = 0
        for x in range(w):
            bits = (bits << 1) | (1 if px[y][x] == CLEAR else 0)
        mask += struct.pack(">I", bits)  # 32 pixels, already a DWORD
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0)
                       for r, g, b in PALETTE16)
    dib = info + palette + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(dib), 6 + 16)
    return icondir + entry + dib


def icon_png(px):
    img = Image.new("RGBA", (32, 32))
    img.putdata([(0, 0, 0, 0) if c == CLEAR else PALETTE16[c] + (255,)
                 for row in px for c in row])
    out = io.BytesIO()
    img.save(out, "PNG", optimize=False)
    return out.getvalue()


# ---------------------------------------------------------------------------

def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def main():
    quality = make_monitor()
    print(f"  (JPEG quality {quality})")
    for args in PORTRAITS:
        make_portrait(*args)
    px = draw_icon()
    write("zarn.ico", encode_ico(px))
    write("zarn.png", icon_png(px))
    return 0


if __name__ == "__main__":
    sys.exit(main())
