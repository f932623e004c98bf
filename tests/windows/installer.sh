#!/usr/bin/env bash
# The installer's silent round trip in a Wine prefix of the check's own, in one of three cases:
#   current-user  /S /CurrentUser: into %LOCALAPPDATA%\Programs\Kovi Jump, with its entry under HKCU
#   all-users     /S /AllUsers: into Program Files, with its entry under HKLM, by an elevated copy of the installer
#   upgrade       /S /D=C:\Games\KJ, then /S (the installed copy's mode) again over it, as an earlier installer's
#                 entry: the second keeps the first one's folder
#   all-users-fails  /S /AllUsers /D= a folder whose kovi-jump.exe cannot be written: the elevated copy's failure is
#                 the installer's status, and it writes no entry and no shortcut
# Each checks what is installed (the zip's files and the uninstaller, which asks for no more than the user's rights),
# the entry in Windows' list of installed programs (every value, typed as Windows documents them), the one Start-menu
# shortcut and its description, the game started as that shortcut says (its welcome screen, its icon, nothing on
# standard error), and the entry's quiet uninstall run as Windows runs it: refused with a status while the game runs,
# leaving all in place, then, once the game is closed, ending only when no file, folder, shortcut or registry key
# that names the game or its makers is left; and once Wine has carried out the deletions it was left to do at the
# next start, nothing of the uninstaller stays in the temporary folders.
#
#   installer.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR CASE
#   (KOVI_WINDOW_READER: tools/window-reader.cpp's program)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/lib.sh"
setup=$game
case=$5
wine=$here/../windows/wine.sh
drive=$WINEPREFIX/drive_c
zip=${setup%-setup.exe}.zip
version=${setup##*/kovi-jump-}
version=${version%%-*}
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'

# Every file of the prefix's drive but Wine's own scratch and logs; every registry line that names the game or its
# makers ("the Kovi Jump developers"), without the keys' time stamps
# (the user's %TEMP% lies elsewhere in each Wine release's prefix, so Wine says where)
files() { find "$drive" -type f -not -path "$temp/*" -not -path "$drive/windows/temp/*" | sort; }
scratch() { find "$temp" "$drive/windows/temp" -mindepth 1 | sort; }
traces() { cat "$WINEPREFIX"/*.reg | grep -i -E 'kovi' | sed 's/\] [0-9]*$/]/' | sort || true; }
# Wine's reg and cmd now and then print nothing on a busy machine, as a program does that starts while the prefix's
# server goes down: a question that must have an answer is asked up to three times
ask() {
    local answer
    for _ in 1 2 3; do
        answer=$("$wine" "$@" 2>/dev/null | tr -d '\r') || true
        [ -z "$answer" ] || { echo "$answer"; return 0; }
        sleep 1
    done
}
windowsFolder() { ask cmd /c "echo %$1%"; }
unixPath() { "$wine" winepath -u "$1"; }
# A value of the entry as "TYPE DATA", as reg prints it, and its data alone
entryValue() { ask reg query "$1\\$entry" /v "$2" | sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"; }
value() { entryValue "$1" "$2" | cut -d' ' -f2-; }
expectValue() { # NAME TYPE DATA
    local got
    got=$(entryValue "$hive" "$1")
    [ "$got" = "$2 $3" ] || fail "$hive\\$entry: $1 is '$got', not '$2 $3'"
}

startDisplay
# Wine's first program in a prefix adds a few files of its own; the install is judged from there on
"$wine" reg query 'HKLM\Software' >/dev/null
localAppData=$(windowsFolder LOCALAPPDATA)
menuFolder="$(windowsFolder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
mode=CurrentUser hive=HKCU other=HKLM
folder="$localAppData\\Programs\\Kovi Jump"
case $case in
current-user) install=(/S /CurrentUser) ;;
all-users)
    install=(/S /AllUsers) mode=AllUsers hive=HKLM other=HKCU folder='C:\Program Files\Kovi Jump'
    menuFolder="$(windowsFolder PROGRAMDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
    ;;
upgrade) install=(/S) folder='C:\Games\KJ' ;;
all-users-fails) install=(/S /AllUsers '/D=C:\Blocked') ;;
*) fail "no case '$case'" ;;
esac
wineserver -w
temp=$(readlink -f "$(unixPath "$(windowsFolder TEMP)")")
[ -d "$temp" ] || fail "the prefix has no %TEMP% folder at $temp"
files >"$work/files-before"
scratch >"$work/scratch-before"
traces >"$work/traces-before"

if [ "$case" = all-users-fails ]; then
    # A folder where the game's file would go
    mkdir -p "$drive/Blocked/kovi-jump.exe"
    status=0
    "$wine" "$setup" "${install[@]}" || status=$?
    wineserver -w
    [ "$status" -ne 0 ] || fail "the install for all users into a folder it cannot write reported success"
    for hive in HKCU HKLM; do
        ! "$wine" reg query "$hive\\$entry" >/dev/null 2>&1 || fail "the failed install wrote an entry under $hive"
    done
    [ -z "$(comm -13 <(grep -i '\.lnk$' "$work/files-before") <(files | grep -i '\.lnk$'))" ] ||
        fail "the failed install made a shortcut"
    echo "installer ($case): ${install[*]} failed with status $status, without an entry or a shortcut"
    exit 0
fi
if [ "$case" = upgrade ]; then
    "$wine" "$setup" /S "/D=$folder" || fail "the first silent install failed with status $?"
    wineserver -w
    [ -f "$(unixPath "$folder")/kovi-jump.exe" ] || fail "/D=$folder did not install there"
    # As an earlier version's installer left it: an older version, no InstallLocation, the uninstaller's path in
    # quotes and without the mode. The upgrade has to find the folder from there, and write the entry anew.
    "$wine" reg add "$hive\\$entry" /v DisplayVersion /d 0.9.0 /f >/dev/null
    "$wine" reg delete "$hive\\$entry" /v InstallLocation /f >/dev/null
    "$wine" reg add "$hive\\$entry" /v UninstallString /d "\"$folder\\Uninstall.exe\"" /f >/dev/null
fi
"$wine" "$setup" "${install[@]}" || fail "the silent install ${install[*]} failed with status $?"
wineserver -w

installed=$(unixPath "$folder")
[ -f "$installed/kovi-jump.exe" ] || fail "no kovi-jump.exe in $folder"
[ "$case" != upgrade ] || [ ! -e "$(unixPath "$localAppData\\Programs\\Kovi Jump")" ] ||
    fail "the upgrade installed into the default folder instead of the installed copy's"
# What the zip beside the installer holds, and the uninstaller
expected=$( (zipinfo -1 "$zip" | grep -v '/$' | cut -d/ -f2- && echo Uninstall.exe) | sort)
got=$(cd "$installed" && find . -type f | cut -c3- | sort)
[ "$got" = "$expected" ] ||
    fail "$folder holds other files than the zip:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"
uninstaller=$("$(dirname "${BASH_SOURCE[0]}")/pe-file.py" "$installed/Uninstall.exe") || fail "the uninstaller: $uninstaller"
grep -qx ExecutionLevel=asInvoker <<<"$uninstaller" ||
    fail "the uninstaller's manifest asks for other rights:"$'\n'"$(grep ExecutionLevel <<<"$uninstaller")"

expectValue DisplayName REG_SZ "Kovi Jump"
expectValue DisplayVersion REG_SZ "$version"
expectValue Publisher REG_SZ "the Kovi Jump developers"
expectValue DisplayIcon REG_SZ "$folder\\kovi-jump.exe"
expectValue InstallLocation REG_SZ "$folder"
expectValue UninstallString REG_SZ "\"$folder\\Uninstall.exe\" /$mode _?=$folder"
expectValue QuietUninstallString REG_SZ "\"$folder\\Uninstall.exe\" /$mode /S _?=$folder"
expectValue NoModify REG_DWORD 0x1
expectValue NoRepair REG_DWORD 0x1
# In KiB, of the installed files
kib=$(find "$installed" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
expectValue EstimatedSize REG_DWORD "$(printf '0x%x' "$kib")"
! "$wine" reg query "$other\\$entry" >/dev/null 2>&1 || fail "an entry under $other too, for a $mode install"

mapfile -t links < <(comm -13 <(grep -i '\.lnk$' "$work/files-before") <(files | grep -i '\.lnk$'))
[ ${#links[@]} -eq 1 ] || fail "not one Start-menu shortcut but ${#links[@]}: ${links[*]}"
[ "$("$wine" winepath -w "${links[0]}" | tr -d '\r')" = "$menuFolder\\Kovi Jump.lnk" ] ||
    fail "the shortcut is at ${links[0]}, not in $menuFolder"
# Newer lnkinfo (Debian 13's) writes each backslash of a path twice
shortcut() { lnkinfo "${links[0]}" | sed -n "s/^\t$1[[:space:]]*: //p" | sed 's/\\\\/\\/g'; }
target=$(shortcut 'Local path')
workingFolder=$(shortcut 'Working directory')
[ "$target" = "$folder\\kovi-jump.exe" ] || fail "the shortcut starts '$target'"
[ "$workingFolder" = "$folder" ] || fail "the shortcut works in '$workingFolder'"
description=$(shortcut Description)
[ "$description" = "A small runner game: Kovi jumps over Pemo" ] || fail "the shortcut's description is '$description'"

(cd "$(unixPath "$workingFolder")" && exec "$wine" "$target" >"$work/stdout" 2>"$work/stderr") &
gamePid=$!
waitForWindow
waitFor installed "the installed game's welcome screen" welcomeShown @
"$wine" "$KOVI_WINDOW_READER" icon "Kovi Jump" >"$work/icon" ||
    fail "the game's window has not its icon: $(cat "$work/icon")"
# The entry's way, as Settings and winget do it: the command line as it stands, waited for
quiet=$(value "$hive" QuietUninstallString)
uninstall() { "$wine" "$KOVI_WINDOW_READER" run "$quiet" >"$work/uninstall" 2>&1; }
status=0
uninstall || status=$?
[ "$status" -ne 0 ] || fail "the quiet uninstall reported success while the game ran"
if ! [ -f "$installed/kovi-jump.exe" ] || ! [ -f "$installed/Uninstall.exe" ] || ! [ -f "${links[0]}" ] ||
    [ -z "$(value "$hive" DisplayName)" ]; then
    fail "the quiet uninstall refused with status $status, but removed some of it"
fi
closeGame
expectOutput "" ""

uninstall || fail "the quiet uninstall failed with status $?: $(cat "$work/uninstall")"
# Over when it returns, without waiting for anything it may have left running
[ ! -e "$installed" ] || fail "the quiet uninstall returned, leaving $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "${links[0]}" ] || fail "the quiet uninstall returned, leaving the shortcut"
! "$wine" reg query "$hive\\$entry" >/dev/null 2>&1 || fail "the quiet uninstall returned, leaving the entry"
wineserver -w
files >"$work/files-after"
diff "$work/files-before" "$work/files-after" >&2 || fail "the uninstall left files behind"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"
# Windows deletes what was left to its next start; Wine when it starts the prefix again
"$wine" wineboot -r
wineserver -w
scratch >"$work/scratch-after"
diff "$work/scratch-before" "$work/scratch-after" >&2 ||
    fail "the uninstall left the temporary files above, also after a restart"
echo "installer ($case): ${install[*]} into $folder, started from its shortcut, uninstalled without a trace"
