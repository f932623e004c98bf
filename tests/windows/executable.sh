#!/usr/bin/env bash
# The Windows executable as Windows sees it: a 64-bit GUI program that imports nothing but Windows' own DLLs (SFML,
# FreeType, the C++ runtime and winpthread are linked in), with its icon in the usual sizes and its version.
#
#   executable.sh GAME OBJDUMP
set -euo pipefail
game=$1
objdump=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headers=$("$objdump" -p "$game")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a PE32+ (64-bit) executable"
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" ||
    fail "not a GUI program:"$'\n'"$(grep Subsystem <<<"$headers")"
grep -q '^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970' <<<"$headers" ||
    fail "the header holds a time stamp: $(grep Time/Date <<<"$headers")"

mapfile -t dlls < <(awk '/DLL Name:/ { print toupper($3) }' <<<"$headers" | sort -u)
[ ${#dlls[@]} -gt 0 ] || fail "objdump found no imported DLL"
windows=" ADVAPI32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OPENGL32.DLL USER32.DLL WINMM.DLL "
for dll in "${dlls[@]}"; do
    # A MinGW-w64 that links the Universal CRT, as newer ones may, brings its parts: Windows 10 has them too
    [[ $windows == *" $dll "* || $dll == UCRTBASE.DLL || $dll == API-MS-WIN-CRT-*.DLL ]] ||
        fail "imports $dll, which is not one of Windows' own DLLs:$windows"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x -t 14 -o "$work/icon.ico" "$game" || fail "no icon in the executable"
sizes=$(icotool -l "$work/icon.ico" | grep -o -- '--width=[0-9]*' | cut -d= -f2 | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] || fail "the icon has the sizes '$sizes'"
version=$("$(dirname "${BASH_SOURCE[0]}")/version.py" "$game") || fail "no version information"
grep -qx 'ProductName=Kovi Jump' <<<"$version" || fail "the version information names no Kovi Jump:"$'\n'"$version"
echo "executable: 64-bit GUI program importing ${dlls[*]}, icon sizes $sizes"
