#!/usr/bin/env python3
"""Checks that a package carries the notice of everything linked into the game and of every font it holds, and no
notice of a library that is not linked in.

  check-notices.py windows MAP PACKAGE...  MAP: the linker's map of kovi-jump.exe; PACKAGE: the zip, the installer
                                           (read with 7-Zip) or an unpacked folder, each with THIRD-PARTY.txt
  check-notices.py deb LINK PACKAGE        LINK: the game's link command (CMake's link.txt); PACKAGE: the .deb or
                                           a staged tree, with usr/share/doc/kovi-jump/copyright in DEP-5

What the linker took comes from the map (every archive that gave a member, and every object it loaded) or from the
static archives on the link command; each is matched against the table below, and one that nothing matches fails the
check, so that a new library cannot come in without its notice. Each notice must hold its copyright lines and the
marks of its licence's full text. Prints what it checked; exits 1 with the reasons otherwise.
"""

import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import zipfile

from debian import copyright as dep5

# 7-Zip's own program: Debian 12's 7zip package calls it 7zz, Debian 13's 7z
SEVEN_ZIP = shutil.which("7zz") or shutil.which("7z") or "7zz"

# Where a linked file comes from, and the notices it needs: none for the game's own code (its LICENSE)
LIBRARIES = [
    (r"(^|/)CMakeFiles/kovi-jump\.dir/|(^|/)libkovi-core\.a$", []),
    (r"/libsfml-graphics(-s)?\.a$", ["SFML", "stb"]),
    (r"/libsfml-(window|system|main)(-s)?\.a$", ["SFML"]),
    (r"/libfreetype\.a$", ["FreeType"]),
    (r"^/usr/x86_64-w64-mingw32/lib/lib(win)?pthread\.a$", ["winpthreads"]),
    (r"^/usr/x86_64-w64-mingw32/lib/", ["MinGW-w64 runtime"]),
    (r"^/usr/lib/gcc/x86_64-w64-mingw32/", ["GCC runtime"]),
]
FONTS = {"Honk-Regular.ttf": "Honk", "Roboto-Regular.ttf": "Roboto"}

# What each notice must hold: its copyright lines and lines from its licence's full text, its end among them
MARKS = {
    "SFML": ["Laurent Gomila", "This notice may not be removed or altered from any source distribution."],
    "stb": ["Sean Barrett", "This is free and unencumbered software released into the public domain.",
            "The above copyright notice and this permission notice shall be included"],
    "FreeType": ["Portions of this software are copyright (C)", "The FreeType Project LICENSE",
                 "--- end of FTL.TXT ---", "Francesco Zappa Nardelli", "Jean-loup Gailly and Mark Adler"],
    "MinGW-w64 runtime": ["the mingw-w64 project", "Redistributions in binary form must reproduce the accompanying",
                          "Lucent Technologies", "David M. Gay"],
    "winpthreads": ["mingw-w64 project", "Lockless Inc.", "The above copyright notice and this permission notice"],
    "GCC runtime": ["GCC RUNTIME LIBRARY EXCEPTION", "Version 3.1, 31 March 2009",
                    "GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007", "END OF TERMS AND CONDITIONS"],
    "Honk": ["The Honk Project Authors", "SIL OPEN FONT LICENSE Version 1.1", "OTHER DEALINGS IN THE FONT SOFTWARE."],
    "Roboto": ["Google Inc.", "Apache License", "TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION",
               "END OF TERMS AND CONDITIONS"],
}
LIBRARY_NOTICES = {name for _, names in LIBRARIES for name in names}

# In the Debian package, a notice is the Files paragraph of its files
DEB_FILES = {"SFML": "SFML/*", "stb": "stb/*", "Honk": "Assets/Honk-Regular.ttf", "Roboto": "Assets/Roboto-Regular.ttf"}
DEB_MARKS = {"SFML": ["Laurent Gomila"], "stb": ["Sean Barrett"], "Honk": ["The Honk Project Authors"],
             "Roboto": ["Google Inc."]}

faults = []


def fault(text):
    faults.append(text)


def needed(paths):
    """The notices that the linked files need, by file"""
    wants = {}
    for path in sorted(set(paths)):
        normal = os.path.normpath(path) if path.startswith("/") else path
        for pattern, names in LIBRARIES:
            if re.search(pattern, normal):
                for name in names:
                    wants.setdefault(name, []).append(os.path.basename(normal))
                break
        else:
            fault(f"{normal} is linked in, and no notice is known for it: add its notice and its line in "
                  f"{os.path.basename(__file__)}")
    return wants


def linked_from_map(path):
    """Every archive that gave a member, and every object file loaded, from a GNU ld map"""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    members = text.split("Archive member included to satisfy reference by file (symbol)", 1)[-1]
    members = members.split("\nDiscarded input sections", 1)[0].split("\nAllocating common symbols", 1)[0]
    archives = re.findall(r"^(\S+\.a)\(", members, re.M)
    objects = re.findall(r"^LOAD (\S+\.o(?:bj)?)$", text, re.M)
    if not archives:
        fault(f"{path} names no archive member: is it a linker map?")
    return archives + objects


def linked_from_command(path):
    """The static archives on a link command"""
    with open(path, encoding="utf-8") as f:
        return [word for word in f.read().split() if word.endswith(".a")]


def sections(text):
    """The notices of THIRD-PARTY.txt: each heading between two rules, with its text up to the next heading"""
    parts = re.split(r"^={78}\n(.+)\n={78}\n", text, flags=re.M)
    return {parts[i].strip(): parts[i + 1] for i in range(1, len(parts) - 1, 2)}


def check_marks(where, name, text, marks):
    for mark in marks:
        if mark not in text:
            fault(f"{where}: the notice of {name} lacks '{mark}'")


class Package:
    """A Windows package's file names and files, whether a zip, an installer or a folder"""

    def __init__(self, path):
        self.path = path
        if os.path.isdir(path):
            self.names = [os.path.relpath(os.path.join(d, f), path) for d, _, fs in os.walk(path) for f in fs]
        elif path.endswith(".zip"):
            self.zip = zipfile.ZipFile(path)
            self.names = [n for n in self.zip.namelist() if not n.endswith("/")]
        else:
            listing = subprocess.run([SEVEN_ZIP, "l", "-slt", "-ba", path], check=True, capture_output=True, text=True)
            self.names = re.findall(r"^Path = (.+)$", listing.stdout, re.M)
        self.names = [n.replace("\\", "/") for n in self.names]

    def read(self, name):
        """The text of a file, with Windows' line ends as Python's (tests/windows/line-ends.sh checks them)"""
        if os.path.isdir(self.path):
            with open(os.path.join(self.path, name), encoding="utf-8") as f:
                return f.read()
        if hasattr(self, "zip"):
            data = self.zip.read(name)
        else:
            data = subprocess.run([SEVEN_ZIP, "e", "-so", self.path, name], check=True, capture_output=True).stdout
        return data.decode("utf-8").replace("\r\n", "\n")


def check_windows(link_map, packages):
    wants = needed(linked_from_map(link_map))
    for path in packages:
        package = Package(path)
        where = os.path.basename(path.rstrip("/"))
        notices = [n for n in package.names if os.path.basename(n) == "THIRD-PARTY.txt"]
        games = [n for n in package.names if os.path.basename(n) == "kovi-jump.exe"]
        if len(notices) != 1 or not games or os.path.dirname(notices[0]) != os.path.dirname(games[0]):
            fault(f"{where}: no THIRD-PARTY.txt beside kovi-jump.exe (it holds {notices or 'none'})")
            continue
        found = sections(package.read(notices[0]))
        wanted = dict(wants)
        for name in package.names:
            if name.endswith(".ttf"):
                font = FONTS.get(os.path.basename(name))
                if font is None:
                    fault(f"{where}: {name} is a font with no known notice")
                else:
                    wanted.setdefault(font, []).append(os.path.basename(name))
        for name, files in sorted(wanted.items()):
            titles = [title for title in found if title.startswith(name)]
            if not titles:
                fault(f"{where}: no notice of {name} in THIRD-PARTY.txt, for {', '.join(sorted(set(files)))}")
                continue
            check_marks(where, name, found[titles[0]], MARKS[name])
        for title in found:
            stale = [name for name in LIBRARY_NOTICES if title.startswith(name) and name not in wanted]
            if stale:
                fault(f"{where}: THIRD-PARTY.txt has the notice '{title}', and nothing linked in needs it")
        print(f"{where}: {len(found)} notices, for {', '.join(sorted(wanted))}")


def deb_files(path):
    """The copyright file and the regular files' names of a .deb or a staged tree"""
    if os.path.isdir(path):
        names = [os.path.relpath(os.path.join(d, f), path) for d, _, fs in os.walk(path) for f in fs
                 if not os.path.islink(os.path.join(d, f))]
        with open(os.path.join(path, "usr/share/doc/kovi-jump/copyright"), encoding="utf-8") as f:
            return f.read(), names
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        names = [m.name.lstrip("./") for m in tar.getmembers() if m.isfile()]
        return tar.extractfile("./usr/share/doc/kovi-jump/copyright").read().decode("utf-8"), names


def check_deb(link, path):
    wants = needed(linked_from_command(link))
    for name in [n for n in wants if n not in DEB_FILES]:
        fault(f"the Debian package has no notice planned for {name}: add its Files paragraph and its line")
    text, names = deb_files(path)
    where = os.path.basename(path.rstrip("/"))
    for name in names:
        font = FONTS.get(os.path.basename(name))
        if font:
            wants.setdefault(font, []).append(os.path.basename(name))
    try:
        document = dep5.Copyright(io.StringIO(text), strict=True)
    except (dep5.Error, ValueError) as error:
        fault(f"{where}: the copyright file is not DEP-5: {error}")
        return
    paragraphs = {glob: p for p in document.all_files_paragraphs() for glob in p.files}
    licences = {p.license.synopsis for p in document.all_license_paragraphs()}
    for name, files in sorted(wants.items()):
        paragraph = paragraphs.get(DEB_FILES.get(name))
        if paragraph is None:
            fault(f"{where}: no 'Files: {DEB_FILES.get(name)}' paragraph for {name} ({', '.join(sorted(set(files)))})")
            continue
        check_marks(where, name, paragraph.copyright, DEB_MARKS[name])
        for licence in re.split(r"\s+(?:or|and)\s+", paragraph.license.synopsis):
            if licence not in licences and not paragraph.license.text.strip():
                fault(f"{where}: the paragraph of {name} names the licence {licence}, whose text is not there")
    for name in LIBRARY_NOTICES & DEB_FILES.keys():
        if name not in wants and DEB_FILES[name] in paragraphs:
            fault(f"{where}: the copyright file has 'Files: {DEB_FILES[name]}', and {name} is not linked in")
    print(f"{where}: notices for {', '.join(sorted(wants)) or 'nothing linked in'}")


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("windows", "deb") or (sys.argv[1] == "deb" and len(sys.argv) != 4):
        raise SystemExit(__doc__)
    if sys.argv[1] == "windows":
        check_windows(sys.argv[2], sys.argv[3:])
    else:
        check_deb(sys.argv[2], sys.argv[3])
    if faults:
        print("\n".join(f"FAIL: {text}" for text in faults), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
