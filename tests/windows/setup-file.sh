#!/usr/bin/env bash
# The installer as Windows shows it before it runs: a 64-bit program (so that it writes the 64-bit Program Files and
# registry), running with the user's own rights (asInvoker: only an install for all users asks for more, through an
# elevated copy of itself, so its manifest must not ask for them at start), wearing the game's own icon, with its
# own version information for its Properties.
#
#   setup-file.sh SETUP GAME VERSION
set -euo pipefail
setup=$1
game=$2
version=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The time stamp is the commit's (SOURCE_DATE_EPOCH), so that the same commit makes the same installer; the
# manifest's requested level is the user's own, since only an install for all users asks for more, later
info=$("$(dirname "${BASH_SOURCE[0]}")/pe-file.py" "$setup")
for want in Magic=PE32+ Subsystem=IMAGE_SUBSYSTEM_WINDOWS_GUI Manifest=yes ExecutionLevel=asInvoker \
    "TimeDateStamp=${SOURCE_DATE_EPOCH:?the commit time}" "ProductName=Kovi Jump" "ProductVersion=$version" \
    "FileDescription=Kovi Jump Setup" "FileVersion=$version" "CompanyName=Kovi Jump developers" \
    "OriginalFilename=$(basename "$setup")" "FixedFileVersion=$version.0"; do
    grep -qxF "$want" <<<"$info" || fail "the installer lacks $want:"$'\n'"$info"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool -x -t 14 -o "$work/setup.ico" "$setup" || fail "no icon in the installer"
wrestool -x -t 14 -o "$work/game.ico" "$game"
cmp -s "$work/setup.ico" "$work/game.ico" || fail "the installer's icon is not the game's"
echo "setup file: 64-bit, the user's own rights (asInvoker), the game's icon, version $version"
