"""What the linker took into kovi-jump.exe, as its map shows, and what of Debian's copyright files that calls for:
read here once for the notices' writer (write-notices.py, beside this file) and their checker
(tests/check-notices.py), so that the checker holds the packages to the very rule the writer follows. The checker's
fixtures (tests/fixtures/notices/) pin that rule down."""

import fnmatch
import os
import re

# GNU ld lists the archive members it took under this heading; the common symbols, if any, or the discarded
# sections, and in any case the memory map, come after
MEMBERS_HEADING = "Archive member included to satisfy reference by file (symbol)"
AFTER_MEMBERS = re.compile(r"^(Allocating common symbols|Discarded input sections|Memory Configuration)$", re.M)


class LinkMap:
    """The archive members a GNU ld map shows taken, as (archive, member), and the object files it loaded"""

    def __init__(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        start = text.find(MEMBERS_HEADING)
        end = AFTER_MEMBERS.search(text, max(start, 0))
        if start < 0 or end is None:
            raise SystemExit(f"{path}: no list of archive members, or nothing after it: is it a whole GNU ld map?")
        # A member's line starts with its archive; the file that needed it follows there or, indented, on the next
        self.members = re.findall(r"^(\S+\.a)\(([^)]+)\)", text[start:end.start()], re.M)
        self.objects = re.findall(r"^LOAD (\S+\.o(?:bj)?)$", text, re.M)

    def files(self):
        """Every archive that gave a member and every object loaded, absolute paths made plain (GCC names the
        MinGW-w64 libraries by way of its own folder and ../)"""
        paths = {archive for archive, _ in self.members} | set(self.objects)
        return sorted(os.path.normpath(path) if path.startswith("/") else path for path in paths)

    def sources(self, archives):
        """The names, without extension, of the sources of the members taken from the archives of these names:
        automake names a member after its source, behind the library's own prefix (lib64_libmingwex_a-strtok_r.o,
        libwinpthread_la-cond.o)"""
        return {re.sub(r"^\w+?_l?a-", "", os.path.splitext(member)[0]) for archive, member in self.members
                if os.path.basename(archive) in archives}


class MingwPart:
    """A library of MinGW-w64's sources, as Debian's copyright file of mingw-w64-x86-64-dev describes it: its
    folder, the archives built from it, globs its notice always takes and folders it never does"""

    def __init__(self, folder, archives, always=(), never=()):
        self.folder, self.archives, self.always, self.never = folder, set(archives), set(always), tuple(never)


MINGW_COPYRIGHT = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
MINGW_PARTS = {
    # Files: * is the rest of the source, the start-up code and the import libraries among it
    "MinGW-w64 runtime": MingwPart("mingw-w64-crt/", ["libmingw32.a", "libmingwex.a", "libmsvcrt.a"], always=["*"]),
    "winpthreads": MingwPart("mingw-w64-libraries/winpthreads/", ["libpthread.a", "libwinpthread.a"],
                             never=["mingw-w64-libraries/winpthreads/tests_pthread/"]),
}


def mingw_covers(name, link_map):
    """Whether the notice of a MinGW-w64 library takes a Files glob: a whole folder of the library, or its headers,
    which every object of it includes, or files whose objects the linker took"""
    part = MINGW_PARTS[name]
    sources = link_map.sources(part.archives)

    def covers(glob):
        if glob in part.always:
            return True
        if not glob.startswith(part.folder) or glob.startswith(part.never):
            return False
        base = os.path.basename(glob)
        if base == "*" or "/include/" in glob:
            return True
        stem = re.sub(r"\.(\*|[A-Za-z]+)$", "", base)
        return any(fnmatch.fnmatchcase(source, stem) for source in sources)

    return covers


def licence_names(synopsis):
    """The licences a DEP-5 License line names: 'A or B', 'A and B', and a comma before the weakest join
    ('A or B, and C')"""
    return [name for name in re.split(r"\s*,\s*(?:(?:and|or)\s+)?|\s+(?:and|or)\s+", synopsis.strip()) if name]
