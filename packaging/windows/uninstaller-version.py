#!/usr/bin/python3
"""Gives the uninstaller (NSIS's !uninstfinalize runs this on it) version information of its own: NSIS makes it from
the installer's stub, so without this its Properties would call it "Kovi Jump Setup" and name the installer's file.
The new block is written where the old one was, which it must fit, as it does while the uninstaller's file name is
shorter than the installer's; then the check sum that the uninstaller holds its file to is made anew.

  uninstaller-version.py FILE.exe DESCRIPTION ORIGINAL_FILENAME
"""

import struct
import sys
import zlib

import pefile


def padded(data):
    return data + b"\0" * (-len(data) % 4)


def node(key, value=b"", text=False, children=(), value_length=None):
    """A VS_VERSIONINFO-style record: its header, key, value and children, each on a 32-bit boundary"""
    body = padded(struct.pack("<HHH", 0, 0, 0) + (key + "\0").encode("utf-16-le")) + value
    for child in children:
        body = padded(body) + child
    if value_length is None:
        value_length = len(value) // 2 if text else len(value)
    return struct.pack("<HHH", len(body), value_length, 1 if text else 0) + body[6:]


def string(name, value):
    return node(name, (value + "\0").encode("utf-16-le"), text=True)


def check_sum_place(data):
    """Where NSIS keeps the check sum of its file: the last four bytes of the data its first header counts. The sum
    is a CRC-32 of everything from the end of the PE headers' first 512 bytes (which signing changes) up to there."""
    name = data.find(b"\xef\xbe\xad\xdeNullsoftInst")
    if name < 4:
        raise SystemExit("no NSIS header found")
    length = struct.unpack_from("<I", data, name + 20)[0]
    place = name - 4 + length - 4
    if struct.unpack_from("<I", data, place)[0] != zlib.crc32(data[512:place]):
        raise SystemExit("the NSIS check sum is not where it was expected")
    return place


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    path, description, original = sys.argv[1:]
    with open(path, "rb") as f:
        place = check_sum_place(f.read())
    pe = pefile.PE(path)
    tables = [table for group in pe.FileInfo for info in group if info.Key == b"StringFileInfo"
              for table in info.StringTable]
    if len(tables) != 1:
        raise SystemExit(f"{path}: not one string table of version information but {len(tables)}")
    table = tables[0]
    values = {name.decode(): value.decode() for name, value in table.entries.items()}
    values["FileDescription"] = description
    values["OriginalFilename"] = original
    language = table.LangID.decode()
    block = node("VS_VERSION_INFO", pe.VS_FIXEDFILEINFO[0].__pack__(), children=[
        node("StringFileInfo", text=True, children=[
            node(language, text=True, children=[string(name, value) for name, value in values.items()])]),
        node("VarFileInfo", text=True, children=[
            node("Translation", struct.pack("<HH", int(language[:4], 16), int(language[4:], 16)))])])

    version = pefile.RESOURCE_TYPE["RT_VERSION"]
    entries = [language_entry.data.struct for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries if kind.id == version
               for name in kind.directory.entries for language_entry in name.directory.entries]
    if len(entries) != 1:
        raise SystemExit(f"{path}: not one version resource but {len(entries)}")
    entry = entries[0]
    if len(block) > entry.Size:
        raise SystemExit(f"{path}: the new version information ({len(block)} bytes) does not fit the old "
                         f"({entry.Size} bytes)")
    # pefile writes back every structure it read, the old block's among them, so the new one goes in after
    start = pe.get_offset_from_rva(entry.OffsetToData)
    room = entry.Size
    entry.Size = len(block)
    data = bytearray(pe.write())
    pe.close()
    data[start:start + room] = block + b"\0" * (room - len(block))
    struct.pack_into("<I", data, place, zlib.crc32(data[512:place]))
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
