#!/usr/bin/env bash
# The installer as a player goes through it, on a Wine desktop of its own (where Wine draws the windows' frames and
# title bars, with their icons) in a prefix of the check's own: every page of an install for the current user, its
# progress page ending on "Completed", the game that its Finish page starts (in the install folder, with its icon,
# started by the process that shows the pages); then the same installer again, whose prompt says it installs the same
# version again (cancelled), over an older version's entry, whose prompt names both versions and which upgrades it in
# its folder, and over a newer one's, whose prompt warns of the downgrade (cancelled); the uninstaller's pages, after
# which nothing of the game's is left; and last an install for all users, done by an elevated copy of the installer
# while the pages and the game the Finish page starts stay with the process the player started. The window reader
# reads each page's texts and presses its buttons; every page is a shot in SHOTS_DIR, to be looked at.
#
#   installer-pages.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR
#   (KOVI_WINDOW_READER: tools/window-reader.cpp's program)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/lib.sh"
setup=$game
wine=$here/../windows/wine.sh
version=${setup##*/kovi-jump-}
version=${version%%-*}
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'
installer="Kovi Jump Setup*"
uninstaller="Kovi Jump Uninstall*"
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
runSetup() {
    ("$wine" "$@" >"$work/setup-stdout" 2>"$work/setup-stderr") &
    setupPid=$!
}
setupEnds() {
    local status=0
    wait "$setupPid" || status=$?
    [ "$status" -eq 0 ] || fail "$1 ended with status $status"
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
    "$closeTool" "$title" || fail "could not send the close request"
    await "the game gone after the close request" gameGone
}

startDisplay
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
wineserver -w
traces() { cat "$WINEPREFIX"/*.reg | grep -i -E 'kovi' | sed 's/\] [0-9]*$/]/' | sort || true; }
traces >"$work/traces-before"
folder="$("$wine" cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')\\Programs\\Kovi Jump"
drive=$WINEPREFIX/drive_c
branding="Static|Kovi Jump $version, by the Kovi Jump developers"

runSetup "$setup"
waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page"
page 1-welcome
click "$installer" "Next >"
waitForText "$installer" "Choose Users" "the page that asks for whom"
expectText "Button|Install just for me|checked" "for whom"
expectText "Button|Install for anyone using this computer|unchecked" "for whom"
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

# The same version again, then an older and a newer one's entry: each prompt says what Setup will do in the folder
# promptFor VERSION TEXT SHOT BUTTON: the installer over an entry of VERSION, up to its prompt, which shows TEXT
promptFor() {
    "$wine" reg add "$entry" /v DisplayVersion /d "$1" /f >/dev/null
    runSetup "$setup"
    waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page, over $1"
    click "$installer" "Next >"
    waitForText "$installer" "Choose Users" "the page that asks for whom, over $1"
    expectText "Button|Install just for me|checked" "for whom, over $1"
    click "$installer" "Next >"
    waitForText "$installer" "Kovi Jump $1 is installed in $folder." "the prompt over $1"
    grep -qF -- "$2" "$work/texts" || fail "the prompt over $1 does not say '$2':"$'\n'"$(cat "$work/texts")"
    page "$3"
    click "$installer" "$4"
}
promptFor "$version" "Setup will install the same version again, in that folder." 7-reinstall-prompt Cancel
setupEnds "the cancelled reinstall"
promptFor 2.0.0 "That is a newer version than this one. Setup will replace it with the older Kovi Jump $version." \
    8-downgrade-prompt Cancel
setupEnds "the cancelled downgrade"
[ "$("$wine" reg query "$entry" /v DisplayVersion | tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }')" = 2.0.0 ] ||
    fail "the cancelled downgrade changed the entry"
promptFor 0.9.0 "Setup will upgrade it to Kovi Jump $version, in that folder." 9-upgrade-prompt OK
waitForText "$installer" "Static|Completed" "the end of the upgrade's progress page"
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the upgrade's Finish page"
click "$installer" "Start Kovi Jump"
waitForText "$installer" "Button|Start Kovi Jump|unchecked" "the Finish page's box unticked"
page 10-upgrade-finish
click "$installer" "Finish"
setupEnds "the upgrade"
[ "$("$wine" reg query "$entry" /v DisplayVersion | tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }')" = "$version" ] ||
    fail "the upgrade left the entry's version as it was"
[ "$("$wine" reg query "$entry" /v InstallLocation | tr -d '\r' | sed -n 's/^ *InstallLocation *REG_SZ *//p')" = \
    "$folder" ] || fail "the upgrade moved the game out of $folder"
! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || fail "the upgrade started the game, unticked"

# The uninstaller, as the list of installed programs starts it
uninstall=$("$wine" reg query "$entry" /v UninstallString | tr -d '\r' | sed -n 's/^ *UninstallString *REG_SZ *//p')
program=${uninstall#\"}
program=${program%%\"*}
read -ra options <<<"${uninstall##*\"}"
runSetup "$program" "${options[@]}"
waitForText "$uninstaller" "Uninstall Kovi Jump" "the uninstaller's first page"
page 11-uninstall
click "$uninstaller" "Uninstall"
waitForText "$uninstaller" "Uninstallation Complete" "the uninstaller's last page"
expectText "Static|Completed" "the uninstaller's last page"
page 12-uninstalled
click "$uninstaller" "Close"
setupEnds "the uninstaller"
wineserver -w
[ ! -e "$("$wine" winepath -u "$folder")" ] || fail "the uninstall left $folder"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"

# For all users: the pages and the Finish page's game are the player's process; the elevated copy installs
runSetup "$setup"
waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page, for all users"
click "$installer" "Next >"
waitForText "$installer" "Choose Users" "the page that asks for whom, for all users"
click "$installer" "Install for anyone using this computer"
waitForText "$installer" "Button|Install for anyone using this computer|checked" "all users chosen"
click "$installer" "Next >"
waitForText "$installer" "Choose Install Location" "the folder page, for all users"
expectText 'Edit|C:\Program Files\Kovi Jump' "the folder page, for all users"
click "$installer" "Install"
waitForText "$installer" "Static|Completed" "the end of the progress page, for all users"
page 13-all-users-completed
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the Finish page, for all users"
pages=$(pagesProcess)
click "$installer" "Finish"
setupEnds "the install for all users"
checkStartedGame 14-all-users-started-game "$pages"
allUsers='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'
quiet=$("$wine" reg query "$allUsers" /v QuietUninstallString | tr -d '\r' | sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
[ -n "$quiet" ] || fail "the install for all users wrote no entry under HKLM"
reader run "$quiet" || fail "the quiet uninstall for all users failed with status $?"
[ ! -e "$drive/Program Files/Kovi Jump" ] || fail "the quiet uninstall for all users left its folder"
wineserver -w
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall for all users left the registry lines above"
echo "installer pages: install, Finish page's game, reinstall, upgrade and downgrade prompts, uninstall, and for all" \
    "users; shots in $shots"
