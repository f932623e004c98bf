#!/usr/bin/env bash
# The Windows executable as Windows sees it: a 64-bit GUI program without a time stamp that imports nothing but
# Windows' own DLLs (SFML, FreeType, the C++ runtime and winpthread are linked in), with its manifest (the user's
# own rights, Windows 10 and 11, per-monitor DPI awareness), its icon in the usual sizes and its version.
#
#   executable.sh GAME
set -euo pipefail
game=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

facts=$("$(dirname "${BASH_SOURCE[0]}")/pe-file.py" "$game")
has() { grep -qxF "$1" <<<"$facts"; }
for want in Magic=PE32+ Machine=IMAGE_FILE_MACHINE_AMD64 Subsystem=IMAGE_SUBSYSTEM_WINDOWS_GUI TimeDateStamp=0 \
    Manifest=yes ExecutionLevel=asInvoker "SupportedOS={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" \
    DpiAwareness=PerMonitorV2 "ProductName=Kovi Jump"; do
    has "$want" || fail "the executable lacks $want:"$'\n'"$facts"
done

mapfile -t dlls < <(sed -n 's/^Import=//p' <<<"$facts" | sort -u)
[ ${#dlls[@]} -gt 0 ] || fail "the executable imports no DLL"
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
echo "executable: 64-bit GUI program importing ${dlls[*]}, its manifest, icon sizes $sizes"
