#!/usr/bin/env bash
# The installer as Windows shows it before it runs: a 64-bit program (so that it writes the 64-bit Program Files and
# registry), running with the user's own rights (asInvoker: only an install for all users asks for more, through an
# elevated copy of itself, so its manifest must not ask for them at start), wearing the game's own icon, with its
# own version information for its Properties.
#
#   setup-file.sh SETUP GAME OBJDUMP VERSION
set -euo pipefail
setup=$1
game=$2
objdump=$3
version=$4
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headers=$("$objdump" -p "$setup")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a PE32+ (64-bit) executable"
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
level=$("$(dirname "${BASH_SOURCE[0]}")/execution-level.py" "$setup") || fail "no level in the manifest: $level"
[ "$level" = "asInvoker uiAccess=false" ] || fail "the manifest asks for '$level', not the user's own rights"

wrestool -x -t 14 -o "$work/setup.ico" "$setup" || fail "no icon in the installer"
wrestool -x -t 14 -o "$work/game.ico" "$game"
cmp -s "$work/setup.ico" "$work/game.ico" || fail "the installer's icon is not the game's"

info=$("$(dirname "${BASH_SOURCE[0]}")/version.py" "$setup") || fail "no version information"
for want in "ProductName=Kovi Jump" "ProductVersion=$version" "FileDescription=Kovi Jump Setup" \
    "FileVersion=$version" "CompanyName=the Kovi Jump developers" "FixedFileVersion=$version.0"; do
    grep -qxF "$want" <<<"$info" || fail "the version information lacks $want:"$'\n'"$info"
done
echo "setup file: 64-bit, the user's own rights (asInvoker), the game's icon, version $version"
