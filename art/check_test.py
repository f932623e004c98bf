#!/usr/bin/python3
"""The background checks of art/check.py on small drawn sceneries whose bodies are known, so that what
it finds does not depend on the game's own art. Run with Debian's python3, whose Pillow and SciPy check.py uses."""

import os
import sys
import tempfile
import unittest

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check  # noqa: E402  (beside this file)

PERIOD, W, H, GROUND = 800, 2400, 400, 350


def scenery(shapes):
    """A sky from pale to light blue over a ground, with each (kind, x, y, w, h, colour) drawn at x and
    again every 800 px unless its kind says once."""
    image = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(image)
    for y in range(GROUND):
        draw.line((0, y, W, y), fill=(150 + y * 100 // GROUND, 200 + y * 50 // GROUND, 245))
    draw.rectangle((0, GROUND, W, H), fill=(198, 138, 82))
    for kind, x, y, w, h, colour in shapes:
        for dx in ((0,) if kind == "once" else range(-PERIOD, W + PERIOD, PERIOD)):
            draw.ellipse((x + dx, y, x + dx + w - 1, y + h - 1), fill=colour)
    return image


CLOUD = ("repeat", 100, 100, 170, 70, (255, 255, 255))
SUN = ("repeat", 560, 30, 100, 100, (255, 244, 170))
CASES = [
    # name, shapes, a round body found
    ("clouds alone", [CLOUD, ("repeat", 400, 150, 130, 60, (255, 255, 255))], False),
    ("a sun that repeats", [CLOUD, SUN], True),
    ("a sun cut by the top edge", [CLOUD, ("repeat", 560, -60, 120, 120, (255, 244, 170))], True),
    ("a dark moon", [("repeat", 300, 95, 60, 60, (90, 100, 120))], True),
    # Flowers and birds come in many: discs this small are no bodies of the sky
    ("small discs", [("repeat", 50, 360, 12, 12, (255, 158, 192))], False),
    # Drawn once, it still shows twice in the game, which repeats every 800 px (the period check objects too)
    ("a sun drawn once", [("once", 1580, 40, 80, 80, (255, 244, 170))], True),
    ("two suns 1100 px apart", [("once", 100, 40, 80, 80, (255, 244, 170)),
                                ("once", 1280, 40, 80, 80, (255, 244, 170))], True),
]


class RoundBodies(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, shapes, body in CASES:
                with self.subTest(name):
                    path = os.path.join(folder, "background.png")
                    scenery(shapes).save(path)
                    problems = []
                    check.check_background(path, problems)
                    found = [p for p in problems if "round body" in p]
                    self.assertEqual(bool(found), body, problems)
                    if shapes[0][0] == "repeat":
                        self.assertFalse([p for p in problems if "round body" not in p], problems)

    def test_names_the_first_whole_body(self):
        problems = []
        check.check_bodies(scenery([SUN]), "background.png", problems)
        self.assertEqual(problems, ["background.png: a round body (a sun, a moon?) of 100x100 px at (560,30): "
                                    "with the scenery repeating every 800 px, a 1200 px view shows it twice"])


if __name__ == "__main__":
    unittest.main()
