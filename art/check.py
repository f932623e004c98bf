#!/usr/bin/python3
"""Checks the game's PNGs against what the game needs from them.

Usage: art/check.py Assets

- background.png: 400 px tall, at least 2000 px wide, repeats exactly every 800 px,
  opaque, and light enough behind the black score line (rows 50..85) and the
  game-over text (rows 165..265): luminance >= 0.175, i.e. 4.5:1 against black.
  No round body (a sun, a moon) that the 1200 px window would show twice: with an
  800 px period, any one in the image would, so the scenery may hold none at all.
- Kovi*.png and Pemo*.png: at most 600x600 (Pemo at most 500 wide), cropped tight:
  each outermost row and column holds a pixel that is at least half opaque.
- all the images that art/images.txt names, together at most 1.5 MB.

The PNGs are read with Pillow (Debian's python3-pil), and labelled with SciPy (python3-scipy).
Exits 1 and says what is wrong when something fails.
"""

import os
import sys

import numpy
from PIL import Image, ImageChops
from scipy import ndimage

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "images.txt")) as names:
    IMAGES = names.read().split()
BACKGROUND = "background"

MAX_SIDE = 600
MAX_OBSTACLE_W = 500
BG_H = 400
BG_MIN_W = 2000
BG_PERIOD = 800
TEXT_BANDS = [(50, 85), (165, 265)]
MIN_LUMINANCE = 0.175
MAX_TOTAL_BYTES = 1500000
WINDOW_W = 1200
# A body stands out from its row's most common colour (the sky there) by more than this in some channel
STAND_OUT = 20
# Round bodies are at least this wide, and differ from their disc by at most this share of its pixels
MIN_BODY_W = 16
ROUND_TOLERANCE = 0.1


def read_png(path):
    """The image, loaded; palette images come as RGBA, as the game sees them."""
    with Image.open(path) as image:
        if image.format != "PNG":
            raise ValueError("not a PNG file")
        image.load()
        return image.convert("RGBA") if image.mode == "P" else image.copy()


def nonzero_box(image):
    """The box of the pixels with any channel not zero (Pillow's own getbbox looks only at an RGBA image's alpha)."""
    bands = image.split()
    merged = bands[0]
    for band in bands[1:]:
        merged = ImageChops.lighter(merged, band)
    return merged.getbbox()


def _lin(v):
    c = v / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LIN = [_lin(v) for v in range(256)]


def luminance(px):
    return 0.2126 * LIN[px[0]] + 0.7152 * LIN[px[1]] + 0.0722 * LIN[px[2]]


def figures(image):
    """The patches of touching pixels that stand out from the most common colour of their row (the sky
    there), as boolean masks cut to their boxes, with each box's (left, top) corner."""
    rgb = numpy.asarray(image, dtype=numpy.int16)
    h, w = rgb.shape[:2]
    sky = numpy.array([max(image.crop((0, y, w, y + 1)).getcolors(w))[1] for y in range(h)], dtype=numpy.int16)
    stands_out = (numpy.abs(rgb - sky[:, None, :]) > STAND_OUT).any(axis=2)
    labels, _ = ndimage.label(stands_out)
    for index, box in enumerate(ndimage.find_objects(labels), start=1):
        yield labels[box] == index, box[1].start, box[0].start


def is_round(mask, left, top, w, h):
    """Whether the patch is a disc, or one cut by the image's top or bottom edge. A patch cut by the left or
    right edge is seen whole in its repeat."""
    height, width = mask.shape
    if width < MIN_BODY_W or left == 0 or left + width == w or height > width + 2:
        return False
    r = width / 2
    # The edge of the box that is not the image's is the disc's own
    cy = top + height - r if top == 0 else top + r
    ys, xs = numpy.mgrid[top:top + height, left:left + width] + 0.5
    disc = (xs - left - r) ** 2 + (ys - cy) ** 2 <= r * r
    return (disc ^ mask).sum() <= ROUND_TOLERANCE * disc.sum()


def check_bodies(image, name, problems):
    """A round body of the sky (a sun, a moon) is one of a kind, but the scenery repeats every 800 px, so a
    1200 px window would show any one of them twice: the scenery may hold none."""
    for mask, x, y in figures(image):
        if is_round(mask, x, y, image.width, image.height):
            problems.append("%s: a round body (a sun, a moon?) of %dx%d px at (%d,%d): with the scenery repeating "
                            "every %d px, a %d px view shows it twice"
                            % (name, mask.shape[1], mask.shape[0], x, y, BG_PERIOD, WINDOW_W))
            return


def check_background(path, problems):
    image = read_png(path)
    w, h = image.size
    name = os.path.basename(path)
    if h != BG_H:
        problems.append("%s: height %d, must be %d" % (name, h, BG_H))
    if w < BG_MIN_W:
        problems.append("%s: width %d, must be at least %d" % (name, w, BG_MIN_W))
    if image.mode not in ("RGB", "RGBA"):
        problems.append("%s: not a colour image" % name)
        return
    # opaque everywhere
    if image.mode == "RGBA":
        alpha = image.getchannel("A")
        if alpha.getextrema()[0] < 255:
            y = ImageChops.invert(alpha).getbbox()[1]
            problems.append("%s: row %d has transparent pixels" % (name, y))
    # exact period: column c equals column c + 800 wherever both exist
    if w > BG_PERIOD:
        differ = ImageChops.difference(image.crop((BG_PERIOD, 0, w, h)), image.crop((0, 0, w - BG_PERIOD, h)))
        found = nonzero_box(differ)
        if found:
            y = found[1]
            x = nonzero_box(differ.crop((0, y, differ.width, y + 1)))[0]
            problems.append("%s: pixel (%d,%d) differs from (%d,%d): not %d-periodic"
                            % (name, x, y, x + BG_PERIOD, y, BG_PERIOD))
    rgb = image.convert("RGB")
    check_bodies(rgb, name, problems)
    # light behind the black text
    for lo, hi in TEXT_BANDS:
        if min(hi, h - 1) < lo:
            continue
        band = rgb.crop((0, lo, w, min(hi, h - 1) + 1))
        dark = {px for _, px in band.getcolors(band.width * band.height) if luminance(px) < MIN_LUMINANCE}
        if dark:
            index = next(i for i, px in enumerate(band.getdata()) if px in dark)
            x, y = index % w, lo + index // w
            px = band.getpixel((x, y - lo))
            lum = luminance(px)
            problems.append(
                "%s: pixel (%d,%d) = #%02x%02x%02x has luminance %.3f < %.3f "
                "(text over it would have contrast %.2f:1 < 4.5:1)"
                % (name, x, y, px[0], px[1], px[2], lum, MIN_LUMINANCE, (lum + 0.05) / 0.05))
            return


def check_sprite(path, max_w, problems):
    image = read_png(path)
    w, h = image.size
    name = os.path.basename(path)
    if w > max_w or h > MAX_SIDE:
        problems.append("%s: %dx%d, must be at most %dx%d" % (name, w, h, max_w, MAX_SIDE))
    if image.mode not in ("LA", "RGBA"):
        problems.append("%s: has no alpha channel" % name)
        return
    alpha = image.getchannel("A")
    solid = 128
    edges = {
        "top row": (0, 0, w, 1),
        "bottom row": (0, h - 1, w, h),
        "left column": (0, 0, 1, h),
        "right column": (w - 1, 0, w, h),
    }
    for edge, area in edges.items():
        value = alpha.crop(area).getextrema()[1]
        if value < solid:
            problems.append("%s: %s has no pixel at least half opaque (max alpha %d): "
                            "crop the image tight to the figure" % (name, edge, value))


def main(argv):
    if len(argv) != 2:
        print("usage: art/check.py ASSETS_DIR", file=sys.stderr)
        return 2
    folder = argv[1]
    problems = []
    total = 0
    for base in IMAGES:
        path = os.path.join(folder, base + ".png")
        if not os.path.isfile(path):
            problems.append("%s.png: missing" % base)
            continue
        total += os.path.getsize(path)
        try:
            if base == BACKGROUND:
                check_background(path, problems)
            elif base.startswith("Pemo"):
                check_sprite(path, MAX_OBSTACLE_W, problems)
            else:
                check_sprite(path, MAX_SIDE, problems)
        except (OSError, SyntaxError, ValueError) as err:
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
    print("art check: ok (%d images, %d bytes)" % (len(IMAGES), total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
