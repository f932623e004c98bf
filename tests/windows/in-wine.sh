#!/usr/bin/env bash
# Runs one check of the real program on the Windows game under Wine, in a Wine prefix of its own: a copy of the one
# scripts/test-windows made for the run (KOVI_WINE_PREFIX), thrown away after. A zip is unpacked first and the
# check gets its kovi-jump.exe; the Linux program's checks start it through tests/windows/wine.sh.
#
#   in-wine.sh SCRIPT PACKAGE CLOSE_TOOL SOURCE_DIR SHOTS_DIR [CASE]
set -euo pipefail
script=$1
package=$2
closeTool=$3
shift 3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ ! -d "${KOVI_WINE_PREFIX:-}" ]; then
    echo "in-wine.sh: KOVI_WINE_PREFIX is not set; scripts/test-windows sets it" >&2
    exit 2
fi
if [ ! -x "$closeTool" ]; then
    echo "in-wine.sh: no close tool at $closeTool: the native build makes it" \
        "(cmake --preset release && cmake --build --preset release --target close-window)" >&2
    exit 2
fi

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
# shellcheck disable=SC2317 # run by the EXIT trap
cleanUpWine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUpWine EXIT

# Wine never writes its own DLLs once the prefix is made, so those are shared; the rest is copied, the files that
# tell Wine the prefix is up to date among them
shopt -s dotglob
mkdir -p "$WINEPREFIX/drive_c/windows"
for entry in "$KOVI_WINE_PREFIX"/* "$KOVI_WINE_PREFIX"/drive_c/* "$KOVI_WINE_PREFIX"/drive_c/windows/*; do
    case ${entry#"$KOVI_WINE_PREFIX"/} in
    drive_c | drive_c/windows) ;;
    drive_c/windows/system32) cp -al "$entry" "$WINEPREFIX/drive_c/windows/" ;;
    *) cp -a "$entry" "$WINEPREFIX/${entry#"$KOVI_WINE_PREFIX"/}" ;;
    esac
done

# One server for the whole check, so that its programs start fast and none meets a server going down; the registry's
# readers end and restart it (wine-checks.sh)
wineserver -p </dev/null >/dev/null 2>&1

# Unpacked where a player might: into a folder whose name has spaces and letters beyond ASCII, which must reach the
# game and Windows whole
game=$package
if [ "${package##*.}" = zip ]; then
    unpacked="$scratch/Spiele für Zoë/Kovi Jümp"
    mkdir -p "$unpacked"
    unzip -q "$package" -d "$unpacked"
    game=$(echo "$unpacked"/*/kovi-jump.exe)
fi
status=0
KOVI_LAUNCHER=$here/wine.sh "${KOVI_BASH:-bash}" "$script" "$game" "$closeTool" "$@" || status=$?
exit $status
