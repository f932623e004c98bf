#!/usr/bin/python3
"""The verdicts of pixels.py, which every check of the real program rests on, on small images made here.

A white image and a copy with one black pixel: each verb is asked about them, over the whole image, over a box that
holds the pixel and over one that leaves it out by a single column or row, and must give the status in its row (and
print what the row says). A verb that always passes would leave the checks that use it blind.
"""

import contextlib
import importlib.util
import io
import os
import subprocess
import sys
import tempfile

from PIL import Image

PIXELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pixels.py")
# Each row is run in this process, as the checks' command line runs it, and the first rows also as a program of its
# own, which is how the checks meet it
spec = importlib.util.spec_from_file_location("pixels", PIXELS)
pixels = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pixels)
AS_PROGRAM = 2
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


def run(argv):
    """status, output and error output of pixels.py's main, as Python's exit would give them"""
    out, err = io.StringIO(), io.StringIO()
    status = 0
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        try:
            pixels.main(argv)
        except SystemExit as end:
            status = end.code if isinstance(end.code, int) else 0 if end.code is None else 1
            if isinstance(end.code, str):
                print(end.code, file=sys.stderr)
    return status, out.getvalue(), err.getvalue()


def program(argv):
    done = subprocess.run([PIXELS, *argv], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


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

        wrong, failed = [], set()
        for row, (args, status, output) in enumerate(CASES):
            verb, *rest = args
            argv = [verb, *(images.get(a, a) for a in rest)]
            runs = [run(argv)] + ([program(argv)] if row < AS_PROGRAM else [])
            line = " ".join(args)
            for got, printed, why in runs:
                if got != status:
                    wrong.append(f"pixels.py {line}: status {got}, not {status} ({why.strip()})")
                    failed.add(row)
                elif output is not None and printed.strip() != output:
                    wrong.append(f"pixels.py {line}: printed '{printed.strip()}', not '{output}'")
                    failed.add(row)
    for line in wrong:
        print("FAIL: " + line)
    print(f"{len(CASES) - len(failed)} passed, {len(failed)} failed")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
