#!/usr/bin/python3
"""Prints the version information of a Windows executable, read with pefile: each string of its StringFileInfo
as NAME=VALUE, one a line, then its numeric file version as FixedFileVersion=A.B.C.D.

  version.py FILE.exe
"""

import sys

import pefile


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    pe = pefile.PE(sys.argv[1], fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        raise SystemExit(f"{sys.argv[1]} has no version information")
    for group in getattr(pe, "FileInfo", []):
        for info in group:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    for name, value in table.entries.items():
                        print(f"{name.decode()}={value.decode()}")
    fixed = pe.VS_FIXEDFILEINFO[0]
    parts = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
             fixed.FileVersionLS & 0xFFFF)
    print("FixedFileVersion=" + ".".join(str(part) for part in parts))


if __name__ == "__main__":
    main()
