#!/usr/bin/env python3
"""Pixels for the checks of the real program, with nothing but the standard library.

Takes screenshots of the game's window (xwd of the root window, cut to the window), judges them,
and writes the images of the fixture and broken asset sets.

  capture DISPLAY X,Y,W,H OUT.png      screenshot of that part of the screen
  white SHOT X Y W H                   every pixel of the box is white
  dark SHOT X Y W H                    the box holds dark (text) pixels
  nodark SHOT X Y W H                  the box holds none
  same A B [X Y W H]                   the two shots match (in the box)
  differ A B [X Y W H]                 they do not
  bands SHOT                           one line 'top bottom left right' per run of rows that are not all white
  find SHOT R G B [X Y W H]            'count left top right bottom' of the pixels of that colour ('*' matches any)
  has SHOT R G B [X Y W H]             the box holds a pixel of that colour
  fixture DIR OBSTACLE_HEIGHT          plain scene images: a colour per hero pose, red obstacles, striped scenery
  solid PATH W H [R G B]               a PNG of that size in one colour, grey if none is given
  huge-header PATH                     a small PNG whose header claims 60000 by 60000 pixels

The judging commands exit 0 when the claim holds and 1, with the reason, when it does not.
"""

import re
import struct
import subprocess
import sys
import zlib

WHITE = (255, 255, 255)
DARK = 80  # a text pixel: every channel below this

# Colours of the fixture images, so a screenshot tells which image shows where
POSES = ["Kovi", "Kovi_Jump1", "Kovi_Jump2", "Kovi_Jump3", "Kovi_Jump4", "Kovi_Cursed", "Kovi_Angry"]
POSE_COLOURS = {pose: (20, 40, 220 - 20 * i) for i, pose in enumerate(POSES)}
OBSTACLE_COLOUR = (230, 30, 30)
SKY_COLOUR = (200, 220, 240)  # the scenery's top rows, behind the score line: one colour at any offset
SKY_ROWS = 120


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i : i + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        start = (y * self.width + left) * 3
        return self.rgb[start : start + width * 3]

    def box(self, x, y, w, h):
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > self.width or y + h > self.height:
            raise SystemExit(f"box {x},{y} {w}x{h} is not inside the {self.width}x{self.height} shot")
        return x, y, w, h


def png_bytes(width, height, rows):
    """A truecolour PNG of the given rows (bytes of RGB each), no interlace, no filter."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b"")


def write_png(path, image):
    with open(path, "wb") as f:
        f.write(png_bytes(image.width, image.height, (image.row(y) for y in range(image.height))))


def read_png(path):
    """Reads the PNGs this script writes: 8-bit RGB with no filter."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path} is not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 2):
                raise SystemExit(f"{path}: only 8-bit RGB shots are read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3 + 1
    rgb = bytearray()
    for y in range(height):
        line = raw[y * stride : (y + 1) * stride]
        if line[0] != 0:
            raise SystemExit(f"{path}: filtered rows are not read")
        rgb += line[1:]
    return Image(width, height, rgb)


def read_xwd(data):
    """The pixels of an xwd dump in ZPixmap format of 24 or 32 bits a pixel."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"xwd format {pixmap_format} at {bits_per_pixel} bits a pixel is not read")
    step = bits_per_pixel // 8
    start = header_size + 12 * colours
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rgb = bytearray(width * height * 3)
    for y in range(height):
        line = data[start + y * bytes_per_line : start + y * bytes_per_line + width * step]
        out = y * width * 3
        for channel, shift in enumerate(shifts):
            # Each channel is one whole byte of the pixel; which one depends on the byte order
            index = shift // 8 if byte_order == 0 else step - 1 - shift // 8
            rgb[out + channel : out + width * 3 : 3] = line[index::step]
    return Image(width, height, rgb)


def capture(display, geometry, out):
    x, y, w, h = (int(v) for v in geometry.split(","))
    dump = subprocess.run(["xwd", "-root", "-silent", "-display", display], check=True, capture_output=True).stdout
    screen = read_xwd(dump)
    screen.box(x, y, w, h)
    rows = bytearray()
    for row in range(y, y + h):
        rows += screen.row(row, x, w)
    write_png(out, Image(w, h, rows))


def is_dark(p):
    return p[0] < DARK and p[1] < DARK and p[2] < DARK


def dark_pixels(image, x, y, w, h):
    return sum(1 for row in range(y, y + h) for col in range(x, x + w) if is_dark(image.pixel(col, row)))


def not_white(image, x, y, w, h):
    white = b"\xff" * (w * 3)
    return [row for row in range(y, y + h) if image.row(row, x, w) != white]


def bands(image):
    rows = not_white(image, 0, 0, image.width, image.height)
    groups = []
    for row in rows:
        if groups and row == groups[-1][-1] + 1:
            groups[-1].append(row)
        else:
            groups.append([row])
    for group in groups:
        columns = [x for x in range(image.width) if any(image.pixel(x, row) != WHITE for row in group)]
        print(group[0], group[-1] + 1, columns[0], columns[-1] + 1)


def find(image, wanted, x=0, y=0, w=None, h=None):
    w = image.width - x if w is None else w
    h = image.height - y if h is None else h
    image.box(x, y, w, h)
    # A look-ahead finds overlapping matches too; only those that start on a pixel count
    colour = b"".join(b"." if c is None else re.escape(bytes([c])) for c in wanted)
    pattern = re.compile(b"(?=" + colour + b")", re.DOTALL)
    count, left, top, right, bottom = 0, image.width, image.height, -1, -1
    for row in range(y, y + h):
        columns = [m.start() // 3 for m in pattern.finditer(image.row(row, x, w)) if m.start() % 3 == 0]
        if columns:
            count += len(columns)
            left, right = min(left, x + columns[0]), max(right, x + columns[-1] + 1)
            top, bottom = min(top, row), max(bottom, row + 1)
    return count, left, top, right, bottom


def fixture(folder, obstacle_height):
    for pose, colour in POSE_COLOURS.items():
        solid(f"{folder}/{pose}.png", 250, 500, colour)
    for look in ("Pemo1", "Pemo2", "Pemo3"):
        solid(f"{folder}/{look}.png", 300, obstacle_height, OBSTACLE_COLOUR)
    # Every column of the lower rows has its own colour, so a scrolled scenery never matches the last
    width, height = 2400, 400
    sky = bytes(SKY_COLOUR) * width
    land = bytes(
        b for x in range(width) for b in (100 + (x * 37) % 150, 120 + (x * 11) % 100, 100 + (x * 5) % 120)
    )
    with open(f"{folder}/background.png", "wb") as f:
        f.write(png_bytes(width, height, [sky if y < SKY_ROWS else land for y in range(height)]))


def solid(path, width, height, colour=(128, 128, 128)):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, [bytes(colour) * width] * height))


def huge_header(path):
    # The header claims 60000 by 60000 pixels; the data that follows holds a single row
    data = bytearray(png_bytes(1, 1, [b"\x80\x80\x80"]))
    data[16:24] = struct.pack(">II", 60000, 60000)
    data[29:33] = struct.pack(">I", zlib.crc32(bytes(data[12:29])))
    with open(path, "wb") as f:
        f.write(data)


def verdict(holds, reason):
    if not holds:
        print(reason, file=sys.stderr)
        sys.exit(1)


def main(argv):
    command, args = argv[0], argv[1:]
    if command == "capture":
        capture(*args)
    elif command in ("white", "dark", "nodark"):
        image = read_png(args[0])
        x, y, w, h = image.box(*(int(v) for v in args[1:5]))
        if command == "white":
            rows = not_white(image, x, y, w, h)
            verdict(not rows, f"{args[0]}: not white in rows {rows[:1]}..{rows[-1:]} of box {x},{y} {w}x{h}")
        else:
            n = dark_pixels(image, x, y, w, h)
            want = command == "dark"
            verdict((n > 0) == want, f"{args[0]}: {n} dark pixels in box {x},{y} {w}x{h}")
    elif command in ("same", "differ"):
        a, b = read_png(args[0]), read_png(args[1])
        if (a.width, a.height) != (b.width, b.height):
            raise SystemExit(f"{args[0]} and {args[1]} differ in size")
        x, y, w, h = a.box(*(int(v) for v in args[2:6])) if len(args) > 2 else (0, 0, a.width, a.height)
        equal = all(a.row(row, x, w) == b.row(row, x, w) for row in range(y, y + h))
        claim = "match" if command == "same" else "differ"
        verdict(equal == (command == "same"), f"{args[0]} and {args[1]} do not {claim} in box {x},{y} {w}x{h}")
    elif command == "bands":
        bands(read_png(args[0]))
    elif command in ("find", "has"):
        image = read_png(args[0])
        count, left, top, right, bottom = find(
            image, [None if v == "*" else int(v) for v in args[1:4]], *(int(v) for v in args[4:8])
        )
        if command == "find":
            print(f"{count} {left} {top} {right} {bottom}" if count else "0 - - - -")
        else:
            verdict(count > 0, f"{args[0]}: no pixel of colour {' '.join(args[1:4])} in the box")
    elif command == "fixture":
        fixture(args[0], int(args[1]))
    elif command == "solid":
        solid(args[0], int(args[1]), int(args[2]), tuple(int(v) for v in args[3:6]) or (128, 128, 128))
    elif command == "huge-header":
        huge_header(args[0])
    else:
        raise SystemExit(f"unknown command {command}\n{__doc__}")


if __name__ == "__main__":
    main(sys.argv[1:])
