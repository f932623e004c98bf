#!/usr/bin/env python3
"""Prints the target and the working folder of a Windows shortcut (.lnk), one a line, as Windows paths.

  shortcut.py FILE.lnk

Reads the Shell Link format: the header, the item list (skipped), the link info with the target's local path,
and the strings that follow, among them the working folder.
"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR = 0x1, 0x2, 0x4, 0x8, 0x10
IS_UNICODE = 0x80


def read(path):
    data = open(path, "rb").read()
    if data[:4] != b"\x4c\0\0\0":
        raise SystemExit(f"{path} is not a shortcut")
    (flags,) = struct.unpack_from("<I", data, 0x14)
    pos = 0x4C
    if flags & HAS_ID_LIST:
        (size,) = struct.unpack_from("<H", data, pos)
        pos += 2 + size
    target = ""
    if flags & HAS_LINK_INFO:
        size, header, info_flags, _, base_offset = struct.unpack_from("<IIIII", data, pos)
        if info_flags & 1:
            if header >= 0x24:
                (unicode_offset,) = struct.unpack_from("<I", data, pos + 0x1C)
                end = data.index(b"\0\0", pos + unicode_offset)
                end += (end - pos - unicode_offset) % 2
                target = data[pos + unicode_offset : end].decode("utf-16-le")
            else:
                start = pos + base_offset
                target = data[start : data.index(b"\0", start)].decode("latin-1")
        pos += size
    strings = {}
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR):
        if flags & flag:
            (count,) = struct.unpack_from("<H", data, pos)
            width = 2 if flags & IS_UNICODE else 1
            raw = data[pos + 2 : pos + 2 + count * width]
            strings[flag] = raw.decode("utf-16-le" if width == 2 else "latin-1")
            pos += 2 + count * width
    return target, strings.get(HAS_WORKING_DIR, "")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    for line in read(sys.argv[1]):
        print(line)
