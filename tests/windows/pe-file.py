#!/usr/bin/python3
"""Prints what Windows reads from an executable before it runs it, read with pefile, as NAME=VALUE lines:

  Magic=PE32+ (or PE32), Machine=IMAGE_FILE_MACHINE_AMD64, Subsystem=IMAGE_SUBSYSTEM_WINDOWS_GUI, TimeDateStamp=N
  Import=DLL                 one a line, in upper case
  Manifest=yes|no, and from the manifest: ExecutionLevel=LEVEL, SupportedOS={GUID} (one a line), DpiAware=VALUE,
  DpiAwareness=VALUE
  NAME=VALUE                 each string of the version information, then FixedFileVersion=A.B.C.D

  pe-file.py FILE.exe
"""

import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]


def manifests(pe):
    """The texts of the manifests among the resources"""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != RT_MANIFEST:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                yield pe.get_data(data.OffsetToData, data.Size)


def manifest_lines(text):
    """What Windows takes from a manifest, whatever namespace prefixes it was written with"""
    root = ElementTree.fromstring(text)
    for element in root.iter():
        tag = element.tag.rsplit("}", 1)[-1]
        if tag == "requestedExecutionLevel":
            yield f"ExecutionLevel={element.get('level')}"
        elif tag == "supportedOS":
            yield f"SupportedOS={element.get('Id')}"
        elif tag in ("dpiAware", "dpiAwareness"):
            yield f"{tag[0].upper()}{tag[1:]}={(element.text or '').strip()}"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    pe = pefile.PE(sys.argv[1])
    print("Magic=" + ("PE32+" if pe.OPTIONAL_HEADER.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS else "PE32"))
    print(f"Machine={pefile.MACHINE_TYPE[pe.FILE_HEADER.Machine]}")
    print(f"Subsystem={pefile.SUBSYSTEM_TYPE[pe.OPTIONAL_HEADER.Subsystem]}")
    print(f"TimeDateStamp={pe.FILE_HEADER.TimeDateStamp}")
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        print(f"Import={entry.dll.decode().upper()}")
    texts = list(manifests(pe))
    print(f"Manifest={'yes' if texts else 'no'}")
    for text in texts:
        for line in manifest_lines(text):
            print(line)
    for group in getattr(pe, "FileInfo", []):
        for info in group:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    for name, value in table.entries.items():
                        print(f"{name.decode()}={value.decode()}")
    if hasattr(pe, "VS_FIXEDFILEINFO"):
        fixed = pe.VS_FIXEDFILEINFO[0]
        parts = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
                 fixed.FileVersionLS & 0xFFFF)
        print("FixedFileVersion=" + ".".join(str(part) for part in parts))


if __name__ == "__main__":
    main()
