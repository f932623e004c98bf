#!/usr/bin/python3
"""Pixels for the checks of the real program, read and written with Pillow (Debian's python3-pil).

Takes screenshots of the game's window, judges them, and writes the images of the fixture and broken asset sets.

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

import io
import os
import struct
import sys
import zlib

from PIL import Image, ImageChops, ImageGrab

DARK = 80  # a text pixel: every channel below this

# The game's images, in the order it loads them: its hero's poses, the obstacle's looks and the scenery
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "images.txt")) as names:
    IMAGES = names.read().split()
POSES = [name for name in IMAGES if name.startswith("Kovi")]
LOOKS = [name for name in IMAGES if name.startswith("Pemo")]

# Colours of the fixture images, so a screenshot tells which image shows where
POSE_COLOURS = {pose: (20, 40, 220 - 20 * i) for i, pose in enumerate(POSES)}
OBSTACLE_COLOUR = (230, 30, 30)
SKY_COLOUR = (200, 220, 240)  # the scenery's top rows, behind the score line: one colour at any offset
SKY_ROWS = 120


def read(path):
    with Image.open(path) as image:
        return image.convert("RGB")


def box(image, x=0, y=0, w=None, h=None):
    """The crop box of X Y W H, the whole image by default; it must lie inside the image."""
    w = image.width - x if w is None else w
    h = image.height - y if h is None else h
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > image.width or y + h > image.height:
        raise SystemExit(f"box {x},{y} {w}x{h} is not inside the {image.width}x{image.height} shot")
    return x, y, x + w, y + h


def named(area):
    x, y, right, bottom = area
    return f"box {x},{y} {right - x}x{bottom - y}"


def where(image, tests):
    """A mask, 255 where each channel passes its test (None passes any value), else 0."""
    mask = Image.new("L", image.size, 255)
    for band, test in zip(image.split(), tests):
        if test is not None:
            mask = ImageChops.darker(mask, band.point(lambda v, test=test: 255 if test(v) else 0))
    return mask


def not_white(image):
    return ImageChops.invert(where(image, [lambda v: v == 255] * 3))


def capture(display, geometry, out):
    x, y, w, h = (int(v) for v in geometry.split(","))
    screen = ImageGrab.grab(xdisplay=display).convert("RGB")
    screen.crop(box(screen, x, y, w, h)).save(out)


def bands(image):
    mask = not_white(image)
    rows = [y for y in range(image.height) if mask.crop((0, y, image.width, y + 1)).getbbox()]
    groups = []
    for row in rows:
        if groups and row == groups[-1][-1] + 1:
            groups[-1].append(row)
        else:
            groups.append([row])
    for group in groups:
        left, _, right, _ = mask.crop((0, group[0], image.width, group[-1] + 1)).getbbox()
        print(group[0], group[-1] + 1, left, right)


def find(image, wanted, *area):
    """count, left, top, right and bottom of the pixels of the colour in the box, in the whole image's coordinates"""
    x, y, right, bottom = box(image, *area)
    mask = where(image.crop((x, y, right, bottom)), [None if c is None else (lambda v, c=c: v == c) for c in wanted])
    count = mask.histogram()[255]
    if not count:
        return 0, None, None, None, None
    left, top, right, bottom = mask.getbbox()
    return count, x + left, y + top, x + right, y + bottom


def fixture(folder, obstacle_height):
    for pose, colour in POSE_COLOURS.items():
        solid(f"{folder}/{pose}.png", 250, 500, colour)
    for look in LOOKS:
        solid(f"{folder}/{look}.png", 300, obstacle_height, OBSTACLE_COLOUR)
    # Every column of the lower rows has its own colour, so a scrolled scenery never matches the last
    width, height = 2400, 400
    land = bytes(b for x in range(width) for b in (100 + (x * 37) % 150, 120 + (x * 11) % 100, 100 + (x * 5) % 120))
    scenery = Image.new("RGB", (width, height), SKY_COLOUR)
    land = Image.frombytes("RGB", (width, 1), land).resize((width, height - SKY_ROWS), Image.Resampling.NEAREST)
    scenery.paste(land, (0, SKY_ROWS))
    scenery.save(f"{folder}/background.png")


def solid(path, width, height, colour=(128, 128, 128)):
    Image.new("RGB", (width, height), colour).save(path, format="PNG")


def huge_header(path):
    # No library writes a header that lies, so a real one is changed: IHDR is the first chunk, its width and height
    # are bytes 16 to 24 of the file and its CRC follows its 13 bytes. The data holds a single pixel.
    data = io.BytesIO()
    Image.new("RGB", (1, 1), (128, 128, 128)).save(data, format="PNG")
    data = bytearray(data.getvalue())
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
        image = read(args[0])
        area = box(image, *(int(v) for v in args[1:5]))
        shot = image.crop(area)
        if command == "white":
            found = not_white(shot).getbbox()
            if found:
                top, bottom = area[1] + found[1], area[1] + found[3] - 1
                verdict(False, f"{args[0]}: not white in rows {top}..{bottom} of {named(area)}")
        else:
            n = where(shot, [lambda v: v < DARK] * 3).histogram()[255]
            verdict((n > 0) == (command == "dark"), f"{args[0]}: {n} dark pixels in {named(area)}")
    elif command in ("same", "differ"):
        a, b = read(args[0]), read(args[1])
        if a.size != b.size:
            raise SystemExit(f"{args[0]} and {args[1]} differ in size")
        area = box(a, *(int(v) for v in args[2:6]))
        equal = ImageChops.difference(a.crop(area), b.crop(area)).getbbox() is None
        claim = "match" if command == "same" else "differ"
        verdict(equal == (command == "same"), f"{args[0]} and {args[1]} do not {claim} in {named(area)}")
    elif command == "bands":
        bands(read(args[0]))
    elif command in ("find", "has"):
        image = read(args[0])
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
