#!/usr/bin/env bash
# The installer's silent runs in a Wine prefix of the check's own, one case of the table below. A round trip checks
# what is installed (the zip's files and the uninstaller, which asks for no more than the user's rights and says in
# its Properties what it is), the entry in Windows' list of installed programs (every value, typed as Windows
# documents them), the one Start-menu shortcut and its description, the game started as that shortcut says (its
# welcome screen, its icon, nothing on standard error), and the entry's quiet uninstall run as Windows runs it:
# refused with status 32 while the game runs, leaving all in place, then, once the game is closed, ending only when no
# file, folder, shortcut or registry key that names the game or its makers is left; and once Wine has carried out the
# deletions it was left to do at the next start, nothing of the uninstaller stays in the temporary folders. A failing
# case wants the prefix after it (every file and folder, the shortcuts, the registry) to be the prefix before it.
#
#   current-user     /S /CurrentUser: into %LOCALAPPDATA%\Programs\Kovi Jump, with its entry under HKCU; round trip
#   all-users        /S /AllUsers: into Program Files, its entry under HKLM, by an elevated copy; round trip
#   reinstall        /S /D= a folder named with spaces and letters beyond ASCII, then /S again over it while the game
#                    runs from there: refused with status 32, changing nothing; again once it is closed; round trip
#   upgrade          OLDER_SETUP /S /D= such a folder, then this one over it likewise; it keeps the older one's folder
#   two-at-once      ten times two /S at once from nothing: one installs, the other ends with 1618 (or finds the
#                    first done and installs again); each round's statuses and entry are printed, and it uninstalls
#                    without a trace
#   fresh-fails      /S /D=C:\Blocked, where README.txt is a folder: status 2, the prefix as before
#   all-users-fails  /S /AllUsers /D=C:\Blocked, where kovi-jump.exe is a folder: the elevated copy's status 2 is the
#                    installer's, the prefix as before
#   upgrade-fails    OLDER_SETUP /S /D= such a folder, then /S over it where README.txt is a folder: status 2, the
#                    prefix as before; the older game still plays, and its entry's uninstall removes it all
#   folder-too-long  /S /D= a folder where the longest path Setup writes (a kept file's, FOLDER\~kept\PATH) would
#                    have 260 characters: status 206, the prefix as before
#   folder-fits      /S /D= one a character shorter, with a trailing backslash: installed there; round trip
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
# What the zip holds, and the uninstaller: every file Setup writes
expected=$( (zipinfo -1 "$zip" | grep -v '/$' | cut -d/ -f2- && echo Uninstall.exe) | sort)
# Wine's status of a Windows program is its exit code's low byte: 1618, ERROR_INSTALL_ALREADY_RUNNING, is 82
alreadyRunning=$((1618 % 256))

# Every file of the prefix's drive but Wine's own scratch and logs (the user's %TEMP% lies elsewhere in each Wine
# release's prefix, so Wine says where), those left out by their paths as text, not as find's patterns
files() { find "$drive" -type f | { grep -v -F -e "$temp/" -e "$drive/windows/temp/" || true; } | sort; }
scratch() { find "$temp" "$drive/windows/temp" -mindepth 1 | sort; }
expectValue() { # NAME TYPE DATA
    local got
    got=$(valueIn "$listing" "$1")
    [ "$got" = "$2 $3" ] || fail "$hive\\$entry: $1 is '$got', not '$2 $3'"
}
# The installer SETUP /S over an install whose game runs: refused with the uninstaller's status for it, changing
# nothing; then, once the game is closed, done
installOverRunningGame() { # SETUP
    local status=0
    installState "$folder" "$hive" >"$work/state-before"
    inWine "$1" /S || status=$?
    [ "$status" -eq 32 ] || fail "$(basename "$1") /S over the running game ended with status $status, not 32"
    installState "$folder" "$hive" >"$work/state-after"
    diff "$work/state-before" "$work/state-after" >&2 ||
        fail "$(basename "$1") /S over the running game changed the install as above"
    closeGame
    expectOutput "" ""
    inWine "$1" /S || fail "$(basename "$1") /S once the game was closed failed with status $?"
}
# failsCleanly STATUS WHAT SETUP [OPTION...]: the run ends with STATUS and leaves the prefix as it found it
failsCleanly() {
    local want=$1 what=$2 status=0
    shift 2
    prefixState >"$work/prefix-before"
    inWine "$@" || status=$?
    [ "$status" -eq "$want" ] || fail "$what ended with status $status, not $want"
    prefixState >"$work/prefix-after"
    diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "$what changed the prefix as above"
    echo "installer ($case): $what ended with status $status; the prefix before and after, equal:"
    indent <"$work/prefix-after"
}
# longFolder LENGTH: a folder on C: of that many characters
longFolder() {
    local path='C:\Long'
    while [ $((${#path} + 10)) -le "$1" ]; do path+='\Ordner 12'; done
    while [ ${#path} -lt "$1" ]; do path+=x; done
    echo "$path"
}
# Its longest path is a kept file's: FOLDER\~kept\ and the longest of the files
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 7 }' <<<"$expected")

startDisplay
# Wine's first program in a prefix adds a few files of its own; the install is judged from there on
inWine reg query 'HKLM\Software' >/dev/null 2>"$work/first" ||
    fail "Wine's first program in the prefix ended with status $?: $(cat "$work/first")"
localAppData=$(windowsFolder LOCALAPPDATA)
menuFolder="$(windowsFolder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
mode=CurrentUser hive=HKCU other=HKLM
folder="$localAppData\\Programs\\Kovi Jump"
case $case in
current-user | two-at-once) install=(/S /CurrentUser) ;;
all-users)
    install=(/S /AllUsers) mode=AllUsers hive=HKLM other=HKCU folder='C:\Program Files\Kovi Jump'
    menuFolder="$(windowsFolder PROGRAMDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
    ;;
reinstall | upgrade | upgrade-fails) install=(/S) folder='C:\Spiele für Zoë\Kovi Jümp' ;;
fresh-fails | all-users-fails | folder-too-long) ;;
folder-fits)
    folder=$(longFolder $((259 - longest)))
    install=("/S /D=$folder\\")
    ;;
*) fail "no case '$case'" ;;
esac
temp=$(readlink -f "$(unixPath "$(windowsFolder TEMP)")")
[ -d "$temp" ] || fail "the prefix has no %TEMP% folder at $temp"
files >"$work/files-before"
scratch >"$work/scratch-before"
traces >"$work/traces-before"

case $case in
fresh-fails)
    mkdir -p "$drive/Blocked/README.txt/x"
    failsCleanly 2 "the fresh install into C:\\Blocked, where README.txt is a folder," "$setup" /S '/D=C:\Blocked'
    exit 0
    ;;
all-users-fails)
    mkdir -p "$drive/Blocked/kovi-jump.exe"
    failsCleanly 2 "the install for all users into C:\\Blocked, where kovi-jump.exe is a folder," \
        "$setup" /S /AllUsers '/D=C:\Blocked'
    exit 0
    ;;
folder-too-long)
    tooLong=$(longFolder $((260 - longest)))
    prefixState >"$work/prefix-before"
    status=0
    runLine "\"$(windowsPath "$setup")\" /S /D=$tooLong" || status=$?
    [ "$status" -eq 206 ] || fail "/S /D= a folder of ${#tooLong} characters ended with status $status, not 206"
    prefixState >"$work/prefix-after"
    diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "the refused folder changed the prefix as above"
    echo "installer ($case): /S /D= a folder of ${#tooLong} characters, whose longest path would have" \
        "$((${#tooLong} + longest)), ended with status 206, the prefix as before"
    exit 0
    ;;
upgrade-fails)
    runLine "\"$(windowsPath "$older")\" /S /D=$folder" || fail "the older silent install failed with status $?"
    # A folder in place of a file, which the new files cannot replace
    blocker=$(unixPath "$folder")/README.txt
    rm "$blocker"
    mkdir -p "$blocker/in the way"
    failsCleanly 2 "the upgrade that could not write README.txt" "$setup" /S
    [ "$(value HKCU DisplayVersion)" = "$olderVersion" ] ||
        fail "the failed upgrade left the entry at version '$(value HKCU DisplayVersion)'"
    rm -r "$blocker"
    startInstalled "$folder"
    waitFor older "the older game's welcome screen after the failed upgrade" welcomeShown @
    closeGame
    expectOutput "" ""
    runLine "$(value HKCU QuietUninstallString)" || fail "the older entry's quiet uninstall failed with status $?"
    [ ! -e "$(unixPath "$folder")" ] || fail "the older entry's quiet uninstall left $(find "$(unixPath "$folder")")"
    ! hasEntry HKCU || fail "the older entry's quiet uninstall left the entry"
    files >"$work/files-after"
    diff "$work/files-before" "$work/files-after" >&2 || fail "the failed upgrade and the uninstall left files behind"
    traces >"$work/traces-after"
    diff "$work/traces-before" "$work/traces-after" >&2 ||
        fail "the failed upgrade and the uninstall left the registry lines above"
    echo "installer ($case): the older game still played, and its entry's uninstall removed everything"
    exit 0
    ;;
two-at-once)
    for round in 1 2 3 4 5 6 7 8 9 10; do
        pids=()
        for n in 1 2; do
            startInWine "$work/setup-$n.out" "$work/setup-$n.err" "$setup" "${install[@]}"
            pids+=("$started")
        done
        showOnFailure=("$work/setup-1.err" "$work/setup-2.err")
        endOfBoth "${pids[@]}"
        [ "$sorted" = "0 $alreadyRunning" ] || [ "$sorted" = "0 0" ] ||
            fail "round $round of two at once ended with statuses ${statuses[*]}, not 0 and $alreadyRunning"
        got=$(cd "$(unixPath "$folder")" && find . -type f | cut -c3- | sort)
        [ "$got" = "$expected" ] ||
            fail "round $round left other files than the zip's:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"
        listing=$(entryOf HKCU)
        echo "installer ($case): round $round, statuses ${statuses[*]}; the entry after:"
        indent <<<"$listing"
        [ "$(valueIn "$listing" DisplayVersion)" = "REG_SZ $version" ] || fail "round $round left no whole entry"
        if [ "$round" -lt 10 ]; then
            runLine "$(valueIn "$listing" QuietUninstallString | cut -d' ' -f2-)" ||
                fail "round $round's quiet uninstall failed with status $?"
        fi
    done
    ;;
reinstall | upgrade)
    first=$setup
    if [ "$case" = upgrade ]; then
        first=$older
        [ -f "$first" ] || fail "no older installer at '$first'"
    fi
    runLine "\"$(windowsPath "$first")\" /S /D=$folder" || fail "the first silent install failed with status $?"
    [ -f "$(unixPath "$folder")/kovi-jump.exe" ] || fail "/D=$folder did not install there"
    startInstalled "$folder"
    waitFor running "the installed game's welcome screen" welcomeShown @
    installOverRunningGame "$setup"
    ;;
folder-fits)
    runLine "\"$(windowsPath "$setup")\" ${install[*]}" ||
        fail "/S /D= a folder of ${#folder} characters and a backslash failed with status $?"
    ;;
*) inWine "$setup" "${install[@]}" || fail "the silent install ${install[*]} failed with status $?" ;;
esac

installed=$(unixPath "$folder")
[ -f "$installed/kovi-jump.exe" ] || fail "no kovi-jump.exe in $folder"
[ "$case" != upgrade ] || [ ! -e "$(unixPath "$localAppData\\Programs\\Kovi Jump")" ] ||
    fail "the upgrade installed into the default folder instead of the installed copy's"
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

# The entry in one question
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
[ "$(windowsPath "${links[0]}")" = "$menuFolder\\Kovi Jump.lnk" ] ||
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
startInstalled "$workingFolder"
waitFor installed "the installed game's welcome screen" welcomeShown @
inWine "$KOVI_WINDOW_READER" icon "Kovi Jump" >"$work/icon" ||
    fail "the game's window has not its icon: $(cat "$work/icon")"
# The entry's way, as Settings and winget do it: the command line as it stands, waited for
quiet=$(value "$hive" QuietUninstallString)
uninstall() { runLine "$quiet" >"$work/uninstall" 2>&1; }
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
files >"$work/files-after"
diff "$work/files-before" "$work/files-after" >&2 || fail "the uninstall left files behind"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"
# Windows deletes what was left to its next start; Wine when it starts the prefix again
inWine wineboot -r
scratch >"$work/scratch-after"
diff "$work/scratch-before" "$work/scratch-after" >&2 ||
    fail "the uninstall left the temporary files above, also after a restart"
case $case in
reinstall) done="installed again over its running game (refused, status 32), then closed" ;;
two-at-once) done="ten times by two Setups at once" ;;
upgrade) done="upgraded from $(basename "$older") over its running game (refused, status 32), then closed" ;;
*) done="" ;;
esac
echo "installer ($case): ${install[*]} into $folder${done:+, $done}, started from its shortcut, uninstalled" \
    "without a trace"
