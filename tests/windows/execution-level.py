#!/usr/bin/python3
"""Prints the rights a Windows executable asks for when it starts: the level (and uiAccess) of the
requestedExecutionLevel in its manifest, read with pefile, as "LEVEL uiAccess=VALUE". Fails without a manifest or
without that element.

  execution-level.py FILE.exe
"""

import sys
import xml.etree.ElementTree as ElementTree

import pefile

MANIFEST = 24  # RT_MANIFEST


def manifestOf(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []:
        if kind.id == MANIFEST:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    raise SystemExit(f"{path} has no manifest")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    root = ElementTree.fromstring(manifestOf(sys.argv[1]))
    # The element's namespace differs between manifests (asm.v2 or asm.v3), so it is found by its local name
    levels = [element for element in root.iter() if element.tag.rsplit("}", 1)[-1] == "requestedExecutionLevel"]
    if len(levels) != 1:
        raise SystemExit(f"{sys.argv[1]}: not one requestedExecutionLevel but {len(levels)}")
    print(f"{levels[0].get('level')} uiAccess={levels[0].get('uiAccess', 'false')}")


if __name__ == "__main__":
    main()
