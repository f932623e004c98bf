#!/usr/bin/env python3
"""Checks the game's PNGs against what the game needs from them.

Usage: python3 art/check.py Assets

- background.png: 400 px tall, at least 2000 px wide, repeats exactly every 800 px,
  opaque, and light enough behind the black score line (rows 50..85) and the
  game-over text (rows 165..265): luminance >= 0.175, i.e. 4.5:1 against black.
- Kovi*.png and Pemo*.png: at most 600x600 (Pemo at most 500 wide), cropped tight:
  each outermost row and column holds a pixel that is at least half opaque.
- all eleven PNGs together at most 1.5 MB.

Python standard library only: the PNGs are decoded here with zlib.
Exits 1 and says what is wrong when something fails.
"""

import os
import struct
import sys
import zlib

HEROES = ["Kovi", "Kovi_Jump1", "Kovi_Jump2", "Kovi_Jump3", "Kovi_Jump4",
          "Kovi_Cursed", "Kovi_Angry"]
OBSTACLES = ["Pemo1", "Pemo2", "Pemo3"]
BACKGROUND = "background"

MAX_SIDE = 600
MAX_OBSTACLE_W = 500
BG_H = 400
BG_MIN_W = 2000
BG_PERIOD = 800
TEXT_BANDS = [(50, 85), (165, 265)]
MIN_LUMINANCE = 0.175
MAX_TOTAL_BYTES = 1500000


class PngError(Exception):
    pass


def decode_png(path):
    """Returns (width, height, channels, rows) with rows a list of bytes objects.

    Handles 8-bit greyscale, grey+alpha, RGB, RGBA and palette images, not interlaced;
    palette images are expanded to RGBA.
    """
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError("not a PNG file")
    pos = 8
    ihdr = None
    idat = []
    palette = None
    trns = None
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError("truncated chunk")
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise PngError("truncated chunk")
        if zlib.crc32(ctype + body) & 0xffffffff != struct.unpack(">I", crc)[0]:
            raise PngError("bad CRC in %r chunk" % ctype)
        if ctype == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif ctype == b"PLTE":
            palette = body
        elif ctype == b"tRNS":
            trns = body
        elif ctype == b"IDAT":
            idat.append(body)
        elif ctype == b"IEND":
            break
        pos += 12 + length
    if ihdr is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _comp, _filt, interlace = ihdr
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None:
        raise PngError("unknown colour type %d" % colour)
    if depth != 8:
        raise PngError("bit depth %d (only 8 is handled)" % depth)
    if interlace:
        raise PngError("interlaced (not handled)")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise PngError("image data has the wrong size")
    bpp = channels
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if ftype == 0:
            pass
        elif ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xff
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xff
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xff
        elif ftype == 4:
            for i in range(stride):
                if i >= bpp:
                    a, c = line[i - bpp], prev[i - bpp]
                else:
                    a = c = 0
                b = prev[i]
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                if pa <= pb and pa <= pc:
                    pred = a
                elif pb <= pc:
                    pred = b
                else:
                    pred = c
                line[i] = (line[i] + pred) & 0xff
        else:
            raise PngError("unknown filter type %d in row %d" % (ftype, y))
        rows.append(bytes(line))
        prev = line
    if colour == 3:
        if palette is None:
            raise PngError("palette image without PLTE")
        alpha = trns or b""
        lut = []
        for i in range(len(palette) // 3):
            a = alpha[i] if i < len(alpha) else 255
            lut.append(palette[3 * i:3 * i + 3] + bytes([a]))
        rows = [b"".join(lut[v] for v in r) for r in rows]
        channels = 4
    return width, height, channels, rows


def alpha_of(channels, row):
    """Alpha values of one row (255 everywhere for images without alpha)."""
    if channels == 4:
        return row[3::4]
    if channels == 2:
        return row[1::2]
    return None


def _lin(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LIN = [_lin(v) for v in range(256)]


def check_background(path, problems):
    w, h, ch, rows = decode_png(path)
    name = os.path.basename(path)
    if h != BG_H:
        problems.append("%s: height %d, must be %d" % (name, h, BG_H))
    if w < BG_MIN_W:
        problems.append("%s: width %d, must be at least %d" % (name, w, BG_MIN_W))
    if ch < 3:
        problems.append("%s: not a colour image" % name)
        return
    # opaque everywhere
    for y, row in enumerate(rows):
        a = alpha_of(ch, row)
        if a is not None and min(a) < 255:
            problems.append("%s: row %d has transparent pixels" % (name, y))
            break
    # exact period: column c equals column c + 800 wherever both exist
    shift = BG_PERIOD * ch
    for y, row in enumerate(rows):
        if row[shift:] != row[:len(row) - shift]:
            for x in range(w - BG_PERIOD):
                if row[x * ch:(x + 1) * ch] != row[(x + BG_PERIOD) * ch:(x + BG_PERIOD + 1) * ch]:
                    problems.append("%s: pixel (%d,%d) differs from (%d,%d): not %d-periodic"
                                    % (name, x, y, x + BG_PERIOD, y, BG_PERIOD))
                    break
            break
    # light behind the black text
    lut = {}
    for lo, hi in TEXT_BANDS:
        for y in range(lo, min(hi, h - 1) + 1):
            row = rows[y]
            for x in range(w):
                px = row[x * ch:x * ch + 3]
                lum = lut.get(px)
                if lum is None:
                    lum = 0.2126 * LIN[px[0]] + 0.7152 * LIN[px[1]] + 0.0722 * LIN[px[2]]
                    lut[px] = lum
                if lum < MIN_LUMINANCE:
                    problems.append(
                        "%s: pixel (%d,%d) = #%02x%02x%02x has luminance %.3f < %.3f "
                        "(text over it would have contrast %.2f:1 < 4.5:1)"
                        % (name, x, y, px[0], px[1], px[2], lum, MIN_LUMINANCE,
                           (lum + 0.05) / 0.05))
                    return


def check_sprite(path, max_w, problems):
    w, h, ch, rows = decode_png(path)
    name = os.path.basename(path)
    if w > max_w or h > MAX_SIDE:
        problems.append("%s: %dx%d, must be at most %dx%d" % (name, w, h, max_w, MAX_SIDE))
    if ch not in (2, 4):
        problems.append("%s: has no alpha channel" % name)
        return
    alphas = [alpha_of(ch, r) for r in rows]
    solid = 128
    edges = {
        "top row": max(alphas[0]),
        "bottom row": max(alphas[-1]),
        "left column": max(a[0] for a in alphas),
        "right column": max(a[-1] for a in alphas),
    }
    for edge, value in edges.items():
        if value < solid:
            problems.append("%s: %s has no pixel at least half opaque (max alpha %d): "
                            "crop the image tight to the figure" % (name, edge, value))


def main(argv):
    if len(argv) != 2:
        print("usage: python3 art/check.py ASSETS_DIR", file=sys.stderr)
        return 2
    folder = argv[1]
    problems = []
    total = 0
    for base in HEROES + OBSTACLES + [BACKGROUND]:
        path = os.path.join(folder, base + ".png")
        if not os.path.isfile(path):
            problems.append("%s.png: missing" % base)
            continue
        total += os.path.getsize(path)
        try:
            if base == BACKGROUND:
                check_background(path, problems)
            elif base in OBSTACLES:
                check_sprite(path, MAX_OBSTACLE_W, problems)
            else:
                check_sprite(path, MAX_SIDE, problems)
        except (PngError, zlib.error) as err:
            problems.append("%s.png: cannot be read: %s" % (base, err))
    if total > MAX_TOTAL_BYTES:
        problems.append("the PNGs take %d bytes together, at most %d allowed"
                        % (total, MAX_TOTAL_BYTES))
    for p in problems:
        print("art check: " + p, file=sys.stderr)
    if problems:
        print("art check: FAILED (%d problem%s)" % (len(problems), "" if len(problems) == 1 else "s"),
              file=sys.stderr)
        return 1
    print("art check: ok (%d images, %d bytes)" % (len(HEROES + OBSTACLES) + 1, total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
