#!/usr/bin/python3
"""The verdicts of pixels.py, which every check of the real program rests on, on small images made here.

A white image and a copy with one black pixel: each verb is asked about them, over the whole image, over a box that
holds the pixel and over one that leaves it out by a single column or row, and must give the status in its row (and
print what the row says). A verb that always passes would leave the checks that use it blind.
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image

PIXELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pixels.py")
WIDTH, HEIGHT = 10, 8
CHANGED = (5, 4)  # the one pixel the copy changes, to black

# Each row: the arguments (names of the images below), the status and, where the verb prints, its output
CASES = [
    (["same", "white", "white"], 0, None),
    (["same", "white", "changed"], 1, None),
    (["same", "white", "changed", "0", "0", "5", "8"], 0, None),  # columns 0-4: the pixel left out
    (["same", "white", "changed", "0", "0", "10", "4"], 0, None),  # rows 0-3
    (["same", "white", "changed", "5", "4", "1", "1"], 1, None),  # the pixel alone
    (["same", "white", "changed", "5", "0", "5", "8"], 1, None),
    (["same", "white", "small"], 1, None),  # sizes differ
    (["differ", "white", "changed"], 0, None),
    (["differ", "white", "white"], 1, None),
    (["differ", "white", "changed", "0", "0", "5", "8"], 1, None),
    (["differ", "white", "changed", "0", "0", "10", "4"], 1, None),
    (["differ", "white", "changed", "0", "0", "10", "5"], 0, None),
    (["differ", "white", "changed", "5", "4", "1", "1"], 0, None),
    (["differ", "white", "small"], 1, None),
    (["white", "white", "0", "0", "10", "8"], 0, None),
    (["white", "changed", "0", "0", "10", "8"], 1, None),
    (["white", "changed", "0", "0", "5", "8"], 0, None),
    (["white", "changed", "6", "0", "4", "8"], 0, None),
    (["white", "changed", "0", "5", "10", "3"], 0, None),
    (["white", "changed", "5", "4", "1", "1"], 1, None),
    (["white", "dark79", "0", "0", "3", "2"], 1, None),
    (["white", "white", "5", "0", "10", "8"], 1, None),  # a box that runs off the image
    (["dark", "changed", "0", "0", "10", "8"], 0, None),
    (["dark", "changed", "5", "4", "1", "1"], 0, None),
    (["dark", "white", "0", "0", "10", "8"], 1, None),
    (["dark", "changed", "0", "0", "5", "8"], 1, None),
    (["dark", "changed", "0", "0", "10", "4"], 1, None),
    (["dark", "dark79", "0", "0", "3", "2"], 0, None),  # every channel below 80 is dark
    (["dark", "grey80", "0", "0", "3", "2"], 1, None),  # 80 is not
    (["nodark", "white", "0", "0", "10", "8"], 0, None),
    (["nodark", "changed", "0", "0", "10", "8"], 1, None),
    (["nodark", "changed", "0", "0", "5", "8"], 0, None),
    (["solid", "made", "3", "2", "10", "20", "30"], 0, None),
    (["find", "made", "10", "20", "30"], 0, "6 0 0 3 2"),  # what solid made: all of it that colour
    (["find", "made", "10", "20", "31"], 0, "0 - - - -"),
    (["solid", "grey", "4", "1"], 0, None),
    (["find", "grey", "128", "128", "128"], 0, "4 0 0 4 1"),  # grey when no colour is given
    (["find", "changed", "0", "0", "0"], 0, "1 5 4 6 5"),
    (["find", "changed", "0", "0", "0", "0", "0", "5", "8"], 0, "0 - - - -"),
    (["find", "changed", "0", "0", "0", "5", "4", "1", "1"], 0, "1 5 4 6 5"),
    (["find", "changed", "0", "*", "*"], 0, "1 5 4 6 5"),
    (["find", "changed", "255", "255", "255"], 0, "79 0 0 10 8"),
    (["find", "changed", "*", "*", "*", "2", "3", "4", "2"], 0, "8 2 3 6 5"),
    (["find", "white", "0", "0", "0"], 0, "0 - - - -"),
    (["has", "changed", "0", "0", "0"], 0, None),
    (["has", "white", "0", "0", "0"], 1, None),
    (["has", "changed", "0", "0", "0", "0", "0", "5", "8"], 1, None),
]


def main():
    with tempfile.TemporaryDirectory() as folder:
        images = {name: os.path.join(folder, name + ".png") for name in ("white", "changed", "small", "made", "grey")}
        white = Image.new("RGB", (WIDTH, HEIGHT), (255, 255, 255))
        white.save(images["white"])
        changed = white.copy()
        changed.putpixel(CHANGED, (0, 0, 0))
        changed.save(images["changed"])
        Image.new("RGB", (WIDTH, HEIGHT - 1), (255, 255, 255)).save(images["small"])
        for name, level in (("dark79", 79), ("grey80", 80)):
            images[name] = os.path.join(folder, name + ".png")
            Image.new("RGB", (3, 2), (level, level, level)).save(images[name])

        wrong = []
        for args, status, output in CASES:
            verb, *rest = args
            run = subprocess.run([PIXELS, verb, *(images.get(a, a) for a in rest)], capture_output=True, text=True, check=False)
            line = " ".join(args)
            if run.returncode != status:
                wrong.append(f"pixels.py {line}: status {run.returncode}, not {status} ({run.stderr.strip()})")
            elif output is not None and run.stdout.strip() != output:
                wrong.append(f"pixels.py {line}: printed '{run.stdout.strip()}', not '{output}'")
    for line in wrong:
        print("FAIL: " + line)
    print(f"{len(CASES) - len(wrong)} passed, {len(wrong)} failed")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
