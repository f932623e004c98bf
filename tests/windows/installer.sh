#!/usr/bin/env bash
# The installer's silent round trip in a Wine prefix of the check's own, in one of these cases:
#   current-user  /S /CurrentUser: into %LOCALAPPDATA%\Programs\Kovi Jump, with its entry under HKCU
#   all-users     /S /AllUsers: into Program Files, with its entry under HKLM, by an elevated copy of the installer
#   reinstall     /S /D= a folder named with spaces and letters beyond ASCII, then /S again over it while the game
#                 runs from there: refused with status 32, changing nothing; and again once the game is closed
#   upgrade       OLDER_SETUP (this installer with an older version) /S /D= such a folder, then /S over it while its
#                 game runs: refused likewise; once it is closed, the upgrade keeps the older one's folder
#   all-users-fails  /S /AllUsers /D= a folder whose kovi-jump.exe cannot be written: the elevated copy's failure is
#                 the installer's status, and it writes no entry and no shortcut
#   upgrade-fails OLDER_SETUP /S /D= such a folder, then /S over it where README.txt cannot be written once the old
#                 uninstaller has done its part: status 2, and the older entry and uninstaller still remove it all
# Each checks what is installed (the zip's files and the uninstaller, which asks for no more than the user's rights
# and says in its Properties what it is), the entry in Windows' list of installed programs (every value, typed as
# Windows documents them), the one Start-menu shortcut and its description, the game started as that shortcut says
# (its welcome screen, its icon, nothing on standard error), and the entry's quiet uninstall run as Windows runs it:
# refused with status 32 while the game runs, leaving all in place, then, once the game is closed, ending only when no
# file, folder, shortcut or registry key that names the game or its makers is left; and once Wine has carried out the
# deletions it was left to do at the next start, nothing of the uninstaller stays in the temporary folders.
#
#   installer.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR CASE [OLDER_SETUP]
#   (KOVI_WINDOW_READER: tools/window-reader.cpp's program)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine-checks.sh"
setup=$game
case=$5
older=${6:-}
olderVersion=${older##*/kovi-jump-}
olderVersion=${olderVersion%%-*}
zip=${setup%-setup.exe}.zip
version=${setup##*/kovi-jump-}
version=${version%%-*}

# Every file of the prefix's drive but Wine's own scratch and logs
# (the user's %TEMP% lies elsewhere in each Wine release's prefix, so Wine says where)
files() { find "$drive" -type f -not -path "$temp/*" -not -path "$drive/windows/temp/*" | sort; }
scratch() { find "$temp" "$drive/windows/temp" -mindepth 1 | sort; }
expectValue() { # NAME TYPE DATA
    local got
    got=$(valueIn "$listing" "$1")
    [ "$got" = "$2 $3" ] || fail "$hive\\$entry: $1 is '$got', not '$2 $3'"
}
# What an install is: its folder's files and their bytes, the shortcuts, and its entry as the registry holds it now
# (Wine writes its files only as its server ends, and the game keeps it running)
installState() {
    (cd "$(unixPath "$folder")" && find . -type f -exec md5sum {} + | sort -k2)
    files | grep -i '\.lnk$' || true
    ask reg query "$hive\\$entry"
}
# The game started as the shortcut does, from the folder FOLDER, up to its welcome screen
startInstalled() { # FOLDER SHOT
    serverGone
    (cd "$(unixPath "$1")" && exec "$wine" "$1\\kovi-jump.exe" >"$work/stdout" 2>"$work/stderr") &
    gamePid=$!
    waitForWindow
    waitFor "$2" "the installed game's welcome screen" welcomeShown @
}
# The installer SETUP /S over an install whose game runs: refused with the uninstaller's status for it, changing
# nothing; then, once the game is closed, done
installOverRunningGame() { # SETUP
    local status=0
    installState >"$work/state-before"
    "$wine" "$1" /S || status=$?
    [ "$status" -eq 32 ] || fail "$(basename "$1") /S over the running game ended with status $status, not 32"
    installState >"$work/state-after"
    diff "$work/state-before" "$work/state-after" >&2 ||
        fail "$(basename "$1") /S over the running game changed the install as above"
    closeGame
    expectOutput "" ""
    serverGone
    "$wine" "$1" /S || fail "$(basename "$1") /S once the game was closed failed with status $?"
    wineserver -w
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
reinstall | upgrade | upgrade-fails) install=(/S) folder='C:\Spiele für Zoë\Kovi Jümp' ;;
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
    serverGone
    "$wine" "$setup" "${install[@]}" || status=$?
    wineserver -w
    [ "$status" -ne 0 ] || fail "the install for all users into a folder it cannot write reported success"
    for hive in HKCU HKLM; do
        ! hasEntry "$hive" || fail "the failed install wrote an entry under $hive"
    done
    [ -z "$(comm -13 <(grep -i '\.lnk$' "$work/files-before") <(files | grep -i '\.lnk$'))" ] ||
        fail "the failed install made a shortcut"
    echo "installer ($case): ${install[*]} failed with status $status, without an entry or a shortcut"
    exit 0
fi
if [ "$case" = upgrade-fails ]; then
    runLine "\"$(windowsPath "$older")\" /S /D=$folder" || fail "the older silent install failed with status $?"
    wineserver -w
    # A folder in place of a file, which the old uninstaller cannot delete and the new files cannot replace
    blocker=$(unixPath "$folder")/README.txt
    rm "$blocker"
    mkdir -p "$blocker/in the way"
    status=0
    "$wine" "$setup" /S || status=$?
    wineserver -w
    [ "$status" -eq 2 ] || fail "the upgrade that could not write README.txt ended with status $status, not 2"
    [ "$(value HKCU DisplayVersion)" = "$olderVersion" ] ||
        fail "the failed upgrade left the entry at version '$(value HKCU DisplayVersion)'"
    [ -f "$(unixPath "$folder")/Uninstall.exe" ] || fail "the failed upgrade left no uninstaller"
    rm -r "$blocker"
    runLine "$(value HKCU QuietUninstallString)" || fail "the older entry's quiet uninstall failed with status $?"
    [ ! -e "$(unixPath "$folder")" ] || fail "the older entry's quiet uninstall left $(find "$(unixPath "$folder")")"
    ! hasEntry HKCU || fail "the older entry's quiet uninstall left the entry"
    wineserver -w
    files >"$work/files-after"
    diff "$work/files-before" "$work/files-after" >&2 || fail "the failed upgrade and the uninstall left files behind"
    traces >"$work/traces-after"
    diff "$work/traces-before" "$work/traces-after" >&2 ||
        fail "the failed upgrade and the uninstall left the registry lines above"
    echo "installer ($case): the upgrade that could not write failed with status 2, leaving the older entry, whose" \
        "uninstall removed everything"
    exit 0
fi
if [ "$case" = reinstall ] || [ "$case" = upgrade ]; then
    first=$setup
    if [ "$case" = upgrade ]; then
        first=$older
        [ -f "$first" ] || fail "no older installer at '$first'"
    fi
    runLine "\"$(windowsPath "$first")\" /S /D=$folder" || fail "the first silent install failed with status $?"
    wineserver -w
    [ -f "$(unixPath "$folder")/kovi-jump.exe" ] || fail "/D=$folder did not install there"
    startInstalled "$folder" running
    installOverRunningGame "$setup"
else
    serverGone
    "$wine" "$setup" "${install[@]}" || fail "the silent install ${install[*]} failed with status $?"
    wineserver -w
fi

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
for want in "FileDescription=Kovi Jump Uninstaller" OriginalFilename=Uninstall.exe "CompanyName=Kovi Jump developers" \
    "ProductVersion=$version"; do
    grep -qxF "$want" <<<"$uninstaller" || fail "the uninstaller lacks $want:"$'\n'"$uninstaller"
done

# The entry in one question, once the server of the install is gone
serverGone
listing=$(entryOf "$hive")
expectValue DisplayName REG_SZ "Kovi Jump"
expectValue DisplayVersion REG_SZ "$version"
expectValue Publisher REG_SZ "Kovi Jump developers"
expectValue DisplayIcon REG_SZ "$folder\\kovi-jump.exe"
expectValue InstallLocation REG_SZ "$folder"
expectValue UninstallString REG_SZ "\"$folder\\Uninstall.exe\" /$mode _?=$folder"
expectValue QuietUninstallString REG_SZ "\"$folder\\Uninstall.exe\" /$mode /S _?=$folder"
expectValue NoModify REG_DWORD 0x1
expectValue NoRepair REG_DWORD 0x1
# In KiB, of the installed files
kib=$(find "$installed" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
expectValue EstimatedSize REG_DWORD "$(printf '0x%x' "$kib")"
! hasEntry "$other" || fail "an entry under $other too, for a $mode install"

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

[ "$target" = "$workingFolder\\kovi-jump.exe" ] ||
    fail "the shortcut starts '$target', not the game in '$workingFolder'"
startInstalled "$workingFolder" installed
"$wine" "$KOVI_WINDOW_READER" icon "Kovi Jump" >"$work/icon" ||
    fail "the game's window has not its icon: $(cat "$work/icon")"
# The entry's way, as Settings and winget do it: the command line as it stands, waited for
quiet=$(value "$hive" QuietUninstallString)
uninstall() { "$wine" "$KOVI_WINDOW_READER" run "$quiet" >"$work/uninstall" 2>&1; }
status=0
uninstall || status=$?
[ "$status" -eq 32 ] || fail "the quiet uninstall ended with status $status, not 32, while the game ran"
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
! hasEntry "$hive" || fail "the quiet uninstall returned, leaving the entry"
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
case $case in
reinstall) done="installed again over its running game (refused, status 32), then closed" ;;
upgrade) done="upgraded from $(basename "$older") over its running game (refused, status 32), then closed" ;;
*) done="" ;;
esac
echo "installer ($case): ${install[*]} into $folder${done:+, $done}, started from its shortcut, uninstalled" \
    "without a trace"
