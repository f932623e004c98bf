#!/usr/bin/python3
"""Every test of the build in the working folder has a time limit above 0. ctest reads a TIMEOUT of 0, or none, as
no limit at all, so a test that hangs would hold up the whole run instead of failing. The limits are read from
ctest's own listing of the tests (ctest --show-only=json-v1).

  time-limits.py CTEST
"""

import json
import subprocess
import sys


def main(ctest):
    listing = subprocess.run([ctest, "--show-only=json-v1"], capture_output=True, text=True)
    if listing.returncode != 0:
        sys.exit(f"ctest could not list the tests:\n{listing.stderr}")
    tests = json.loads(listing.stdout)["tests"]
    unlimited = []
    for test in tests:
        limits = [p["value"] for p in test.get("properties", []) if p["name"] == "TIMEOUT"]
        if not limits:
            unlimited.append(f"{test['name']}: no TIMEOUT")
        elif float(limits[0]) <= 0:
            unlimited.append(f"{test['name']}: TIMEOUT {limits[0]}")
    if not tests:
        sys.exit("ctest lists no tests in this folder")
    if unlimited:
        sys.exit(f"{len(unlimited)} of the {len(tests)} tests have no time limit:\n" + "\n".join(unlimited))
    print(f"time limits: each of the {len(tests)} tests has one above 0")


if __name__ == "__main__":
    main(*sys.argv[1:])
