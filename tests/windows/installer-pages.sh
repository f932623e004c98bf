#!/usr/bin/env bash
# The installer as a player goes through it, on a Wine desktop of its own (where Wine draws the windows' frames and
# title bars, with their icons) in a prefix of the check's own: every page of an install for the current user, given a
# folder named with spaces and letters beyond ASCII, its progress page ending on "Completed", the game that its Finish
# page starts (in the install folder, with its icon, started by the process that shows the pages); then the same
# installer again, whose prompt, before the page for whom, says it installs the same version again (Cancel: status 1);
# OLDER_SETUP, this installer with an older version, whose prompt warns of the downgrade (Cancel: status 1, the entry
# as it was); the same installer again while the game runs, which says so and, once the game is closed, installs on
# Retry; an upgrade from the older version while the game runs, cancelled at that prompt (status 32, nothing changed);
# the uninstaller while the game runs, which says so too and removes everything on Retry once it is closed; last an
# install for all users, done by an elevated copy of the installer while the pages and the game the Finish page starts
# stay with the process the player started, and then /CurrentUser, whose prompt names the copy for all users (Cancel:
# no second entry). The window reader reads each page's texts and presses its buttons; every page is a shot in
# SHOTS_DIR, to be looked at.
#
#   installer-pages.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR OLDER_SETUP
#   (KOVI_WINDOW_READER: tools/window-reader.cpp's program)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine-checks.sh"
setup=$game
older=$5
version=${setup##*/kovi-jump-}
version=${version%%-*}
olderVersion=${older##*/kovi-jump-}
olderVersion=${olderVersion%%-*}
installer="Kovi Jump Setup*"
uninstaller="Kovi Jump Uninstall*"
running="Kovi Jump is running. Close it, then choose Retry."
setupPid=""
showOnFailure=("$work/texts")

reader() { "$wine" "$KOVI_WINDOW_READER" "$@" | tr -d '\r'; }
# waitForText TITLE TEXT DESCRIPTION: until a window titled TITLE (a trailing * for any ending) shows TEXT
showsText() { reader texts "$1" >"$work/texts" 2>&1 && grep -qF -- "$2" "$work/texts"; }
waitForText() { await "$3 ('$2')" showsText "$1" "$2"; }
expectText() { grep -qxF -- "$1" "$work/texts" || fail "$2: no '$1' on the page"; }
click() { reader click "$1" "$2" >"$work/click" || fail "could not press '$2': $(cat "$work/click")"; }
# The whole desktop, as the player sees it
page() { import -window root "$shots/$1.png"; }
runSetup() { # SETUP [OPTION...], or a command of the checks' own
    [ "$1" = "$wine" ] || set -- "$wine" "$@"
    # Unless the game keeps the server up, the last question's server may be going down
    gameWindow || serverGone
    ("$@" >"$work/setup-stdout" 2>"$work/setup-stderr") &
    setupPid=$!
}
setupEnds() { # DESCRIPTION [STATUS]
    local status=0
    wait "$setupPid" || status=$?
    [ "$status" -eq "${2:-0}" ] || fail "$1 ended with status $status, not ${2:-0}"
}
# The Finish page's process, the one that shows the pages, before Finish ends it
pagesProcess() { reader process "$installer" | cut -d' ' -f1; }
# The game that the Finish page started: its window, drawn with its art and fonts, started by the process PAGES
# (which runs with the player's own rights, whatever the install), then closed as a player does
gameWindow() { window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; }
gameGone() { ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; }
# Inside the frame that Wine draws on its desktop, which lies where the screen does
welcomeDrawn() { pixels capture "$DISPLAY" "$(reader client "$title")" "$1" && welcomeShown "$1" 2>/dev/null; }
checkStartedGame() { # NAME PAGES
    await "the game that the Finish page starts" gameWindow
    await "the started game's welcome screen drawn with its fonts ($shots/$1.png)" welcomeDrawn "$shots/$1.png"
    page "$1-desktop"
    local started
    started=$(reader process "$title" | cut -d' ' -f2)
    [ "$started" = "$2" ] || fail "the game was started by process $started, not by the pages' own $2"
    reader icon "$title" >"$work/icon" || fail "the started game's window has not its icon: $(cat "$work/icon")"
    closeStarted
}
closeStarted() {
    "$closeTool" "$title" || fail "could not send the close request"
    await "the game gone after the close request" gameGone
}
# The installed game, started in its folder as its shortcut does, up to its window
startInstalled() {
    serverGone
    (cd "$(unixPath "$folder")" && exec "$wine" "$folder\\kovi-jump.exe" >"$work/game-stdout" 2>&1) &
    await "the installed game's window" gameWindow
}
# The folder's files and their bytes, and the entry as the registry holds it now (Wine writes its files only as its
# server ends, and the game keeps it running)
installState() {
    (cd "$(unixPath "$folder")" && find . -type f -exec md5sum {} + | sort -k2)
    ask reg query "HKCU\\$entry"
}

startDisplay
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
wineserver -w
traces >"$work/traces-before"
defaultFolder="$(windowsFolder LOCALAPPDATA)\\Programs\\Kovi Jump"
folder='C:\Spiele für Zoë\Kovi Jümp'
branding="Static|Kovi Jump $version, by the Kovi Jump developers"

# /D= as a shortcut or a script gives it, the line as it stands
runSetup "$wine" "$KOVI_WINDOW_READER" run "\"$(windowsPath "$setup")\" /D=$folder"
waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page"
page 1-welcome
click "$installer" "Next >"
waitForText "$installer" "Choose Users" "the page that asks for whom"
expectText "Button|Just for me (recommended)|checked" "for whom"
expectText "Button|For anyone using this computer|unchecked" "for whom"
[ "$(grep -n -m 1 '^Button|Just for me' "$work/texts" | cut -d: -f1)" -lt \
    "$(grep -n -m 1 '^Button|For anyone' "$work/texts" | cut -d: -f1)" ] ||
    fail "for whom: 'Just for me (recommended)' is not the first choice"
expectText "$branding" "for whom"
page 2-for-whom
click "$installer" "Next >"
waitForText "$installer" "Choose Install Location" "the folder page"
expectText "Edit|$folder" "the folder page"
page 3-folder
click "$installer" "Install"
waitForText "$installer" "Static|Completed" "the end of the progress page"
page 4-completed
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the Finish page"
expectText "Button|Start Kovi Jump|checked" "the Finish page"
page 5-finish
pages=$(pagesProcess)
click "$installer" "Finish"
setupEnds "the install"
checkStartedGame 6-started-game "$pages"
[ "$(value HKCU InstallLocation)" = "$folder" ] || fail "the install is not in $folder: $(value HKCU InstallLocation)"
[ ! -e "$(unixPath "$defaultFolder")" ] || fail "the install went into $defaultFolder as well"

# promptFor SETUP TEXT SHOT: SETUP over the install, up to its prompt about it, which comes as the welcome page is
# left and shows TEXT
promptFor() {
    runSetup "$1"
    waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page ($3)"
    click "$installer" "Next >"
    waitForText "$installer" "$2" "the prompt ($3)"
    grep -qF -- "Kovi Jump $(value HKCU DisplayVersion) is installed in $folder." "$work/texts" ||
        fail "the prompt ($3) does not name the installed copy:"$'\n'"$(cat "$work/texts")"
    ! grep -qF "Choose Users" "$work/texts" || fail "the prompt ($3) came over the page for whom"
    page "$3"
}
promptFor "$setup" "Setup will install the same version again, in that folder." 7-reinstall-prompt
click "$installer" Cancel
setupEnds "the cancelled reinstall" 1
promptFor "$older" "That is a newer version than this one. Setup will replace it with the older Kovi Jump \
$olderVersion." 8-downgrade-prompt
click "$installer" Cancel
setupEnds "the cancelled downgrade" 1
[ "$(value HKCU DisplayVersion)" = "$version" ] || fail "the cancelled downgrade changed the entry"

# While the game runs: said on the progress page, before anything is changed; Retry once it is closed
startInstalled
promptFor "$setup" "Setup will install the same version again, in that folder." 9-reinstall-running-prompt
click "$installer" OK
waitForText "$installer" "$running" "the reinstall's prompt about the running game"
page 10-reinstall-running
closeStarted
click "$installer" Retry
waitForText "$installer" "Static|Completed" "the end of the reinstall's progress page"
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the reinstall's Finish page"
click "$installer" "Start Kovi Jump"
waitForText "$installer" "Button|Start Kovi Jump|unchecked" "the Finish page's box unticked"
click "$installer" "Finish"
setupEnds "the reinstall"
! gameWindow || fail "the reinstall started the game, unticked"

# The older version, then the upgrade while its game runs, cancelled there
serverGone
"$wine" "$older" /S || fail "the silent downgrade to $olderVersion failed with status $?"
wineserver -w
[ "$(value HKCU DisplayVersion)" = "$olderVersion" ] || fail "the silent downgrade left the entry's version"
startInstalled
installState >"$work/state-before"
promptFor "$setup" "Setup will upgrade it to Kovi Jump $version, in that folder." 11-upgrade-prompt
click "$installer" OK
waitForText "$installer" "$running" "the upgrade's prompt about the running game"
page 12-upgrade-running
click "$installer" Cancel
waitForText "$installer" "Installation Aborted" "the upgrade's progress page, aborted"
page 13-upgrade-aborted
click "$installer" Cancel
setupEnds "the upgrade cancelled while the game ran" 32
installState >"$work/state-after"
diff "$work/state-before" "$work/state-after" >&2 || fail "the cancelled upgrade changed the install as above"
closeStarted
serverGone
"$wine" "$setup" /S || fail "the silent upgrade failed with status $?"
wineserver -w
[ "$(value HKCU DisplayVersion)" = "$version" ] || fail "the upgrade left the entry's version as it was"
[ "$(value HKCU InstallLocation)" = "$folder" ] || fail "the upgrade moved the game out of $folder"

# The uninstaller, as the list of installed programs starts it, while the game runs; Retry once it is closed
startInstalled
uninstall=$(value HKCU UninstallString)
program=${uninstall#\"}
program=${program%%\"*}
read -ra options <<<"${uninstall##*\"}"
runSetup "$program" "${options[@]}"
waitForText "$uninstaller" "Uninstall Kovi Jump" "the uninstaller's first page"
page 14-uninstall
click "$uninstaller" "Uninstall"
waitForText "$uninstaller" "$running" "the uninstaller's prompt about the running game"
page 15-uninstall-running
[ -f "$(unixPath "$folder")/kovi-jump.exe" ] || fail "the uninstaller removed the game before it asked"
closeStarted
click "$uninstaller" Retry
waitForText "$uninstaller" "Uninstallation Complete" "the uninstaller's last page"
expectText "Static|Completed" "the uninstaller's last page"
page 16-uninstalled
click "$uninstaller" "Close"
setupEnds "the uninstaller"
wineserver -w
[ ! -e "$(unixPath "$folder")" ] || fail "the uninstall left $folder"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"

# For all users: the pages and the Finish page's game are the player's process; the elevated copy installs
runSetup "$setup"
waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page, for all users"
click "$installer" "Next >"
waitForText "$installer" "Choose Users" "the page that asks for whom, for all users"
click "$installer" "For anyone using this computer"
waitForText "$installer" "Button|For anyone using this computer|checked" "all users chosen"
click "$installer" "Next >"
waitForText "$installer" "Choose Install Location" "the folder page, for all users"
expectText 'Edit|C:\Program Files\Kovi Jump' "the folder page, for all users"
click "$installer" "Install"
waitForText "$installer" "Static|Completed" "the end of the progress page, for all users"
page 17-all-users-completed
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the Finish page, for all users"
pages=$(pagesProcess)
click "$installer" "Finish"
setupEnds "the install for all users"
checkStartedGame 18-all-users-started-game "$pages"

# Just for the player beside it: the prompt names the copy for all users; Cancel makes no second one
runSetup "$setup" /CurrentUser
waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page, just for me beside all users"
click "$installer" "Next >"
waitForText "$installer" "Kovi Jump $version is installed for all users, in C:\Program Files\Kovi Jump." \
    "the prompt that names the copy for all users"
grep -qF "Setup will install Kovi Jump $version just for you as well, with an entry and a shortcut of its own." \
    "$work/texts" ||
    fail "the prompt beside the copy for all users does not say what Setup does:"$'\n'"$(cat "$work/texts")"
page 19-beside-all-users-prompt
click "$installer" Cancel
setupEnds "the install just for me, cancelled beside the one for all users" 1
! hasEntry HKCU || fail "the cancelled install just for me wrote an entry"

quiet=$(value HKLM QuietUninstallString)
[ -n "$quiet" ] || fail "the install for all users wrote no entry under HKLM"
reader run "$quiet" || fail "the quiet uninstall for all users failed with status $?"
[ ! -e "$drive/Program Files/Kovi Jump" ] || fail "the quiet uninstall for all users left its folder"
wineserver -w
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall for all users left the registry lines above"
echo "installer pages: install into $folder, Finish page's game, reinstall and downgrade prompts, reinstall, upgrade" \
    "and uninstall while the game runs, for all users, and just for me beside it; shots in $shots"
