#!/usr/bin/env bash
# The installer's round trip in a Wine prefix of the check's own: a silent install puts the game into Program Files
# with a Start-menu shortcut and an entry in the list of installed programs; the game started as its shortcut says
# (its target, in its working folder) draws the welcome screen with its fonts and writes nothing on standard error;
# a silent uninstall takes away every file, the shortcut and the entry again.
#
#   installer.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/lib.sh"
setup=$game
wine=$here/../windows/wine.sh
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Kovi Jump"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'

# Every file of the prefix's drive but Wine's own scratch and logs
files() { (cd "$drive" && find . -type f -not -path './users/*/Temp/*' -not -path './windows/temp/*' | sort); }

startDisplay
# Wine's first program in a prefix adds a few files of its own; the install is judged from there on
"$wine" reg query 'HKLM\Software' >/dev/null
wineserver -w
files >"$work/before"
"$wine" "$setup" /S || fail "the silent install failed with status $?"
wineserver -w

[ -f "$folder/kovi-jump.exe" ] || fail "no kovi-jump.exe in Program Files\\Kovi Jump"
# What the zip beside the installer holds, and the uninstaller
zip=${setup%-setup.exe}.zip
expected=$( (zipinfo -1 "$zip" | grep -v '/$' | cut -d/ -f2- && echo Uninstall.exe) | sort)
installed=$(cd "$folder" && find . -type f | cut -c3- | sort)
[ "$installed" = "$expected" ] ||
    fail "the install holds other files than the zip:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
"$wine" reg query "$entry" /v UninstallString | tr -d '\r' | grep -qF 'C:\Program Files\Kovi Jump\Uninstall.exe' ||
    fail "no entry with the uninstaller in the list of installed programs"

mapfile -t links < <(find "$drive" -name 'Kovi Jump.lnk')
[ ${#links[@]} -eq 1 ] || fail "not one Start-menu shortcut but ${#links[@]}: ${links[*]}"
[[ ${links[0]} == */"Start Menu/Programs/Kovi Jump/Kovi Jump.lnk" ]] || fail "the shortcut is at ${links[0]}"
{ read -r target; read -r workingFolder; } < <(python3 "$here/../windows/shortcut.py" "${links[0]}")
[ "$target" = 'C:\Program Files\Kovi Jump\kovi-jump.exe' ] || fail "the shortcut starts '$target'"
[ "$workingFolder" = 'C:\Program Files\Kovi Jump' ] || fail "the shortcut works in '$workingFolder'"

(cd "$("$wine" winepath -u "$workingFolder")" && exec "$wine" "$target" >"$work/stdout" 2>"$work/stderr") &
gamePid=$!
waitForWindow
waitFor installed "the installed game's welcome screen" welcomeShown @
closeGame
expectOutput "" ""

"$wine" "$folder/Uninstall.exe" /S || fail "the silent uninstall failed with status $?"
# The uninstaller runs from a copy of itself in the temporary folder, and is over when Wine is
wineserver -w
[ ! -e "$folder" ] || fail "the uninstall left $(cd "$folder" && find . | tr '\n' ' ')"
! "$wine" reg query "$entry" >/dev/null 2>&1 || fail "the entry in the list of installed programs is still there"
files >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the uninstall left files behind"
echo "installer: installed silently, started from its shortcut, uninstalled without a trace"
