#!/usr/bin/env python3
"""Writes THIRD-PARTY.txt, the notices of the Windows packages: the copyright lines and the full licence of every
library linked into kovi-jump.exe and of the two fonts beside it. The texts are taken, never retyped, from the
sources the build used (SFML's and FreeType's, saved by scripts/build-windows) and from Debian's own copyright
files of the packages the rest came from (read with python3-debian); where Debian refers to a licence in
/usr/share/common-licenses, which Windows does not have, that file is copied in.

  write-notices.py OUTPUT MAP LIBRARIES ASSETS VERSION SFML_VERSION

MAP is the linker's map of kovi-jump.exe: of the MinGW-w64 runtime's paragraphs only those of code linked in are
taken. LIBRARIES is where scripts/build-windows installed FreeType and SFML, each in a folder of its own with its
licence files under share/doc/;
ASSETS the game's Assets folder, with the fonts' licences that scripts/setup put there.
"""

import logging
import os
import re
import sys
import textwrap

from debian import copyright as dep5

# The map is read, and the MinGW-w64 paragraphs picked, as the checker reads and picks them; nothing is left behind
# in the sources
sys.dont_write_bytecode = True
import linkmap  # noqa: E402  (beside this file)

# python-debian mends the old http:// Format line of some copyright files, and would say so on every build
logging.getLogger(dep5.__name__).setLevel(logging.ERROR)

DOCS = "/usr/share/doc"
COMMON_LICENCES = "/usr/share/common-licenses"
RULE = "=" * 78


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read().strip("\n") + "\n"


def between(text, first, last, path):
    """The lines from the one that starts with FIRST to the one before the one that starts with LAST (None: the
    end), so that a source whose wording moved fails the build instead of giving a cut notice."""
    lines = text.splitlines()
    starts = [i for i, line in enumerate(lines) if line.strip().startswith(first)]
    if not starts:
        raise SystemExit(f"write-notices.py: no line starting with {first!r} in {path}")
    start = starts[0]
    end = len(lines)
    if last is not None:
        ends = [i for i, line in enumerate(lines) if i > start and line.strip().startswith(last)]
        if not ends:
            raise SystemExit(f"write-notices.py: no line starting with {last!r} after {first!r} in {path}")
        end = ends[0]
    return "\n".join(lines[start:end]).strip("\n") + "\n"


def uncomment(text):
    """A C comment's lines without their leading ' * ' or '** '."""
    return "\n".join(re.sub(r"^\s*\*+ ?", "", line).rstrip() for line in text.splitlines()) + "\n"


def dep5_notice(path, wanted):
    """The paragraphs of a Debian copyright file for the files that WANTED picks, with their copyright lines, and
    the full text of each licence they name, once."""
    with open(path, encoding="utf-8") as f:
        document = dep5.Copyright(f, strict=False)
    standalone = {}
    for paragraph in document.all_license_paragraphs():
        standalone[paragraph.license.synopsis] = paragraph
    parts, texts = [], {}
    for paragraph in document.all_files_paragraphs():
        files = [glob for glob in paragraph.files if wanted(glob)]
        if not files:
            continue
        licence = paragraph.license
        names = linkmap.licence_names(licence.synopsis)
        parts.append(f"Files: {', '.join(files)}\nCopyright: {paragraph.copyright.strip()}\n"
                     f"License: {licence.synopsis}\n")
        if licence.text.strip():
            texts.setdefault(licence.synopsis, licence.text)
        for name in names:
            if name in texts:
                continue
            if name in standalone and standalone[name].license.text.strip():
                texts[name] = standalone[name].license.text
            elif os.path.exists(os.path.join(COMMON_LICENCES, name)):
                texts[name] = read(os.path.join(COMMON_LICENCES, name))
            elif len(names) > 1 or not licence.text.strip():
                raise SystemExit(f"write-notices.py: {path} names the licence {name} without its text")
    body = "\n".join(parts)
    for name, text in texts.items():
        body += f"\n--- License: {name} ---\n\n{text.strip(chr(10))}\n"
    return body


def sfml(libraries, version):
    # Its notes on the libraries of its audio module stay out: that module is not built
    path = os.path.join(libraries, "sfml/share/doc/SFML/license.md")
    return (f"SFML {version}", "Its graphics, window and system modules are linked into kovi-jump.exe",
            between(read(path), "# SFML", "## External libraries", path))


def glad(libraries):
    """glad's own licence puts the code it generates in the public domain; what it is generated from, the Khronos
    Group's API registry, is under the Apache License 2.0, whose text goes with it"""
    docs = os.path.join(libraries, "sfml/share/doc/SFML/glad")
    generated = []
    for api in ("gl", "wgl"):
        path = os.path.join(docs, f"{api}.txt")
        generated.append(f"include/glad/{api}.h: " + between(read(path), "* Loader generated by", "*", path)
                         .lstrip(" *").strip())
    return ("glad", "The OpenGL and WGL loaders in SFML's sources (its sf_glad_* functions), which glad generated "
            "from the Khronos Group's API registry and which SFML's window and graphics modules are built with",
            "\n".join(generated) + "\n\n"
            "glad's licence puts the code it generates in the public domain (or, as one chooses, under the WTFPL or\n"
            "CC0). The registry it is generated from, gl.xml and wgl.xml, is\n"
            "Copyright 2013-2020 The Khronos Group Inc., under the Apache License, Version 2.0:\n\n"
            f"{read(os.path.join(COMMON_LICENCES, 'Apache-2.0'))}")


def stb():
    return ("stb_image and stb_image_write",
            "Built into SFML's graphics module, which loads the game's images with them. As Debian's libstb-dev "
            "gives them",
            dep5_notice(os.path.join(DOCS, "libstb-dev/copyright"), lambda glob: glob == "*"))


def freetype(libraries):
    source = os.path.join(libraries, "freetype/share/doc/freetype")
    header = read(os.path.join(source, "include/freetype/freetype.h"))
    version = ".".join(re.search(rf"#define FREETYPE_{part}\s+(\d+)", header).group(1)
                       for part in ("MAJOR", "MINOR", "PATCH"))
    year = re.search(r"Copyright \(C\) \d{4}-(\d{4})", header).group(1)
    path = os.path.join(source, "src/bdf/README")
    bdf = between(read(path), "Copyright (C) 2001-2002", "Credits", path)
    path = os.path.join(source, "src/pcf/README")
    pcf = between(read(path), "Copyright (C) 2000", "Credits", path)
    path = os.path.join(source, "src/base/fthash.c")
    fthash = uncomment(between(read(path), "* Copyright 2000", "*/", path))
    path = os.path.join(source, "src/gzip/zlib.h")
    zlib = between(read(path), "Copyright (C) 1995", "The data format", path)
    body = (f"Portions of this software are copyright (C) {year} The FreeType Project (www.freetype.org).\n"
            "All rights reserved.\n\n"
            f"{read(os.path.join(source, 'LICENSE.TXT'))}\n"
            f"--- docs/FTL.TXT ---\n\n{read(os.path.join(source, 'docs/FTL.TXT'))}\n"
            f"--- src/bdf/README: the BDF driver ---\n\n{bdf}\n"
            f"--- src/pcf/README: the PCF driver ---\n\n{pcf}\n"
            f"--- src/base/fthash.c ---\n\n{fthash}\n"
            f"--- src/gzip/zlib.h: the gzip module ---\n\n{zlib}")
    return (f"FreeType {version}", "The font engine, linked into kovi-jump.exe, under the FreeType License", body)


def mingw_runtime(link_map):
    return ("MinGW-w64 runtime",
            "The C runtime's start-up code and support library (crt2.o, libmingw32, libmingwex, libmsvcrt) and the "
            "import libraries of Windows' DLLs are linked into kovi-jump.exe. As Debian's mingw-w64-x86-64-dev "
            "gives them, for the files whose code the linker took (Files: * is the rest of the source)",
            dep5_notice(linkmap.MINGW_COPYRIGHT, linkmap.mingw_covers("MinGW-w64 runtime", link_map)))


def winpthreads(link_map):
    return ("winpthreads", "The POSIX threads library (libwinpthread), linked into kovi-jump.exe. As Debian's "
            "mingw-w64-x86-64-dev gives it, for the files whose code the linker took",
            dep5_notice(linkmap.MINGW_COPYRIGHT, linkmap.mingw_covers("winpthreads", link_map)))


def gcc_runtime():
    path = os.path.join(DOCS, "gcc-mingw-w64-base/copyright")
    text = read(path)
    terms = between(text, "GCC is Copyright (C)", "The libbacktrace library", path)
    # Debian's pointer to its own copy of the GPL; the text itself follows
    terms = re.sub(r"\nOn Debian GNU/Linux systems, the complete text.*?\n\n", "\n", terms, flags=re.S)
    exception = between(text, "GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/", path)
    return ("GCC runtime libraries",
            "The C++ standard library (libstdc++) and the compiler's support library (libgcc) of GCC for "
            "MinGW-w64 are linked into kovi-jump.exe. As Debian's gcc-mingw-w64-base gives them, with the GNU GPL "
            "they refer to",
            f"{terms}\n{exception}\n--- The GNU General Public License, version 3 ---\n\n"
            f"{read(os.path.join(COMMON_LICENCES, 'GPL-3'))}")


def honk(assets):
    return ("Honk font", "Assets\\Honk-Regular.ttf, the titles' font", read(os.path.join(assets, "Honk-LICENSE.txt")))


def roboto(assets):
    return ("Roboto font", "Assets\\Roboto-Regular.ttf, the font of the prompts and the score. As Debian's "
            "fonts-roboto-unhinted gives it, with the licence it refers to",
            dep5_notice(os.path.join(assets, "Roboto-LICENSE.txt"), lambda glob: glob == "*"))


def main():
    if len(sys.argv) != 7:
        raise SystemExit(__doc__)
    output, link_map, libraries, assets, version, sfml_version = sys.argv[1:]
    linked = linkmap.LinkMap(link_map)
    sections = [sfml(libraries, sfml_version), glad(libraries), stb(), freetype(libraries), mingw_runtime(linked),
                winpthreads(linked), gcc_runtime(), honk(assets), roboto(assets)]
    contents = "\n".join(f"  {title}" for title, _, _ in sections)
    text = (f"Kovi Jump {version} for Windows: the software and fonts it is made with\n\n"
            "kovi-jump.exe is the Kovi Jump developers' own work under the zlib licence (LICENSE.txt), with the\n"
            "libraries below linked in; the Assets folder holds the two fonts below. Each comes with its copyright\n"
            f"lines and its licence in full:\n\n{contents}\n")
    for title, covers, body in sections:
        # What the notice covers, then where its text comes from, when that is Debian's copyright file
        covers += ":" if "gives" in covers else "."
        covers = textwrap.fill(covers, 78, break_on_hyphens=False)
        text += f"\n\n{RULE}\n{title}\n{RULE}\n\n{covers}\n\n{body.strip(chr(10))}\n"
    # Windows' line ends, which Notepad before Windows 10 1809 needs
    with open(output, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
