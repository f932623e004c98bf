#!/usr/bin/env bash
# The notices checker, tests/check-notices.py, fails on each fault it is there to find, and passes the packages as
# they are made. In two halves:
#
#   notices-faults.sh sources SOURCE_DIR          what needs only the sources, run by the Linux suite: what the
#                                                 checker demands for the small link map of tests/fixtures/notices/
#                                                 (so that a mistake in the rule it shares with the notices' writer
#                                                 fails), a map cut short, and the Debian package (a staged tree with
#                                                 the copyright file that cmake/Install.cmake writes): SFML linked in
#                                                 statically without its paragraphs or without glad's, the paragraphs
#                                                 without the SFML, a licence named without its text, a licence line
#                                                 that joins with a comma
#   notices-faults.sh windows MAP ZIP SOURCE_DIR  the Windows packages, spoiled from the real ones, run by the
#                                                 Windows suite: a library linked in without a notice, a notice
#                                                 missing, cut short or left over, a MinGW-w64 paragraph of linked
#                                                 code missing or one of code not linked in, SFML's notes on its audio
#                                                 libraries, glad's notice missing, a font without its notice, no
#                                                 notices file
set -euo pipefail
usage="usage: notices-faults.sh sources SOURCE_DIR | windows MAP ZIP SOURCE_DIR"
case ${1:-} in
sources) [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }; source=$2 ;;
windows) [ $# -eq 4 ] || { echo "$usage" >&2; exit 2; }; map=$2 zip=$3 source=$4 ;;
*) echo "$usage" >&2; exit 2 ;;
esac
half=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() { /usr/bin/python3 "$source/tests/check-notices.py" "$@"; }
# expectFault NAME MESSAGE CHECKER_ARGS...: the checker fails, and says MESSAGE
expectFault() {
    local name=$1 message=$2 status=0
    shift 2
    check "$@" >"$work/out" 2>&1 || status=$?
    if [ $status -ne 0 ] && grep -qF -- "$message" "$work/out"; then
        echo "ok: $name"
    else
        echo "FAIL: $name: the checker ended with status $status, and did not say '$message':"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}
expectPass() { # NAME CHECKER_ARGS...
    local name=$1
    shift
    if check "$@" >"$work/out" 2>&1; then echo "ok: $name"; else
        echo "FAIL: $name: the checker failed:"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}
# The zip's folder, unpacked afresh to be spoiled, its notices with Unix line ends for sed (the checker reads both)
game() {
    rm -rf "$work/zip"
    unzip -q "$zip" -d "$work/zip"
    game=$(echo "$work/zip"/*)
    sed -i 's/\r$//' "$game/THIRD-PARTY.txt"
}
# A Debian package's staged tree with this copyright file: SFML's paragraphs added or not
deb() { # with-sfml|without-sfml
    rm -rf "$work/deb"
    mkdir -p "$work/deb/usr/share/doc/kovi-jump" "$work/deb/usr/share/games/kovi-jump/Assets"
    cp "$source/packaging/copyright" "$work/deb/usr/share/doc/kovi-jump/copyright"
    [ "$1" = without-sfml ] ||
        { echo && cat "$source/packaging/copyright-sfml"; } >>"$work/deb/usr/share/doc/kovi-jump/copyright"
    touch "$work/deb/usr/share/games/kovi-jump/Assets/Honk-Regular.ttf"
}

# The Windows packages, spoiled: the zip's folder, and the map of the game in it
windowsHalf() {
    game
    expectPass "the zip's folder as it is made" windows "$map" "$game"

    sed '/^Archive member included/a /usr/lib/x86_64-linux-gnu/libpng16.a(png.o)  main.cpp.obj (png_read_info)' \
        "$map" >"$work/png.map"
    expectFault "a library linked in without a notice" "libpng16.a is linked in, and no notice is known for it" \
        windows "$work/png.map" "$game"

    grep -v 'libfreetype\.a(' "$map" >"$work/no-freetype.map"
    expectFault "a notice of a library not linked in" "and nothing linked in needs it" \
        windows "$work/no-freetype.map" "$game"

    sed -i 's/^FreeType [0-9.]*$/A font engine/' "$game/THIRD-PARTY.txt"
    expectFault "a notice missing" "no notice of FreeType in THIRD-PARTY.txt, for libfreetype.a" windows "$map" "$game"

    game
    sed -i '/END OF TERMS AND CONDITIONS/d' "$game/THIRD-PARTY.txt"
    expectFault "a licence cut short" "the notice of Roboto lacks 'END OF TERMS AND CONDITIONS'" windows "$map" "$game"

    game
    sed -i '/^Files: mingw-w64-crt\/gdtoa\/strtodnrp.c$/d' "$game/THIRD-PARTY.txt"
    expectFault "a paragraph of linked MinGW-w64 code missing" \
        "lacks 'Files: mingw-w64-crt/gdtoa/strtodnrp.c', whose code is linked in" windows "$map" "$game"

    game
    sed -i '0,/^Files: mingw-w64-crt\/gdtoa\/strtodnrp.c$/s//&\nFiles: mingw-w64-crt\/stdio\/strtok_r.c/' \
        "$game/THIRD-PARTY.txt"
    expectFault "a paragraph of MinGW-w64 code not linked in" \
        "has 'Files: mingw-w64-crt/stdio/strtok_r.c', whose code is not linked in" windows "$map" "$game"

    game
    sed -i 's/^SFML - Copyright.*/&\n  * _OpenAL-Soft_ is under the LGPL license/' "$game/THIRD-PARTY.txt"
    expectFault "SFML's note on a library of its audio module" "the notice of SFML has 'OpenAL'" windows "$map" "$game"

    game
    sed -i 's/^glad$/A loader/' "$game/THIRD-PARTY.txt"
    expectFault "glad's notice missing" "no notice of glad in THIRD-PARTY.txt" windows "$map" "$game"

    game
    cp "$game/Assets/Honk-Regular.ttf" "$game/Assets/Other-Regular.ttf"
    expectFault "a font without its notice" "Assets/Other-Regular.ttf is a font with no known notice" \
        windows "$map" "$game"

    game
    rm "$game/THIRD-PARTY.txt"
    expectFault "no notices file" "no THIRD-PARTY.txt beside kovi-jump.exe" windows "$map" "$game"
}

# The rule shared with the notices' writer, on the fixtures; the Debian package's copyright file, spoiled
sourcesHalf() {
    local fixtures=$source/tests/fixtures/notices
    if ! check demands "$fixtures/kovi-jump.map" "$fixtures/mingw-copyright" >"$work/demands" 2>&1; then
        echo "FAIL: the demands for the small link map: the checker failed:"
        cat "$work/demands"
        failures=$((failures + 1))
    elif ! diff -u <(grep -v '^#' "$fixtures/demands.txt") "$work/demands" >"$work/out"; then
        echo "FAIL: the demands for the small link map are not tests/fixtures/notices/demands.txt (-) but (+):"
        tail -n +3 "$work/out"
        failures=$((failures + 1))
    else
        echo "ok: the demands for the small link map"
    fi
    sed '/^Allocating common symbols$/,$d' "$fixtures/kovi-jump.map" >"$work/cut.map"
    expectFault "a link map cut short" "no list of archive members, or nothing after it" \
        demands "$work/cut.map" "$fixtures/mingw-copyright"

    echo "/usr/bin/c++ -O3 main.cpp.o -o kovi-jump libkovi-core.a -lsfml-graphics -lsfml-window -lsfml-system" \
        >"$work/link-shared.txt"
    echo "/usr/bin/c++ -O3 main.cpp.o -o kovi-jump libkovi-core.a /cache/sfml/lib/libsfml-graphics-s.a \
    /cache/sfml/lib/libsfml-window-s.a /cache/sfml/lib/libsfml-system-s.a -lfreetype -lX11" >"$work/link-static.txt"
    deb with-sfml
    expectPass "a package with SFML linked in and its paragraphs" deb "$work/link-static.txt" "$work/deb"
    deb without-sfml
    expectPass "a package with the system's SFML and no paragraphs of it" deb "$work/link-shared.txt" "$work/deb"
    expectFault "SFML linked in without its paragraphs" "no 'Files: SFML/*' paragraph for SFML" \
        deb "$work/link-static.txt" "$work/deb"
    deb with-sfml
    sed -i '/^Files: SFML\/extlibs\/headers\/glad\/\*$/,/^$/d' "$work/deb/usr/share/doc/kovi-jump/copyright"
    expectFault "SFML linked in without glad's paragraph" "no 'Files: SFML/extlibs/headers/glad/*' paragraph for glad" \
        deb "$work/link-static.txt" "$work/deb"
    deb with-sfml
    expectFault "SFML's paragraphs without SFML" "the copyright file has 'Files: SFML/*', and SFML is not linked in" \
        deb "$work/link-shared.txt" "$work/deb"
    sed -i '/^License: Expat$/,$d' "$work/deb/usr/share/doc/kovi-jump/copyright"
    expectFault "a licence named without its text" "names the licence Expat, whose text is not there" \
        deb "$work/link-static.txt" "$work/deb"
    deb with-sfml
    sed -i 's/^License: public-domain or Expat$/License: public-domain or Expat, and Zlib/' \
        "$work/deb/usr/share/doc/kovi-jump/copyright"
    expectPass "a licence line that joins with a comma, each licence's text there" \
        deb "$work/link-static.txt" "$work/deb"
}

"${half}Half"

[ $failures -eq 0 ] || { echo "$failures of the cases above failed"; exit 1; }
