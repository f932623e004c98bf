#!/usr/bin/env bash
# The installer as a player goes through it, on a Wine desktop of its own (where Wine draws the windows' frames and
# title bars, with their icons) in a prefix of the check's own: every page of an install for the current user, the
# game that its Finish page starts (in the install folder, with its icon), then the same installer over an older
# version's entry, whose prompt names both versions and which replaces it in its folder, and last the uninstaller's
# pages, after which nothing of the game's is left. The probe reads each page's texts and presses its buttons; every
# page is a shot in SHOTS_DIR, to be looked at.
#
#   installer-pages.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR     (KOVI_PROBE: tests/windows/probe.cpp's program)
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

probe() { "$wine" "$KOVI_PROBE" "$@" | tr -d '\r'; }
# waitForText TITLE TEXT DESCRIPTION: until a window titled TITLE (a trailing * for any ending) shows TEXT
waitForText() {
    local deadline=$((SECONDS + waitSeconds))
    until probe texts "$1" >"$work/texts" 2>&1 && grep -qF -- "$2" "$work/texts"; do
        [ $SECONDS -lt $deadline ] || fail "never saw $3 ('$2') in $waitSeconds seconds"
        sleep 0.3
    done
}
expectText() { grep -qxF -- "$1" "$work/texts" || fail "$2: no '$1' on the page"; }
click() { probe click "$1" "$2" >"$work/click" || fail "could not press '$2': $(cat "$work/click")"; }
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
# The game that the Finish page started: its window, drawn with its art and fonts, then closed as a player does
checkStartedGame() { # NAME
    local deadline=$((SECONDS + waitSeconds))
    until window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        [ $SECONDS -lt $deadline ] || fail "the Finish page started no game in $waitSeconds seconds"
        sleep 0.3
    done
    # Inside the frame that Wine draws on its desktop, which lies where the screen does
    geometry=$(probe client "$title")
    until pixels capture "$DISPLAY" "$geometry" "$shots/$1.png" && welcomeShown "$shots/$1.png" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the started game drew no welcome screen with its fonts ($shots/$1.png)"
        sleep 0.3
    done
    page "$1-desktop"
    probe icon "$title" >"$work/icon" || fail "the started game's window has not its icon: $(cat "$work/icon")"
    "$closeTool" "$title" || fail "could not send the close request"
    while xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "the game was still there $waitSeconds seconds after the close request"
        sleep 0.3
    done
}

startDisplay
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
wineserver -w
traces() { cat "$WINEPREFIX"/*.reg | grep -i -E 'kovi' | sed 's/\] [0-9]*$/]/' | sort || true; }
traces >"$work/traces-before"
folder="$("$wine" cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')\\Programs\\Kovi Jump"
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
waitForText "$installer" "Completing Kovi Jump Setup" "the Finish page"
expectText "Button|Start Kovi Jump|checked" "the Finish page"
page 4-finish
click "$installer" "Finish"
setupEnds "the install"
checkStartedGame 5-started-game

# An older version's entry: the upgrade names both versions, goes on in its folder, and starts nothing if told not to
"$wine" reg add "$entry" /v DisplayVersion /d 0.9.0 /f >/dev/null
runSetup "$setup"
waitForText "$installer" "Welcome to Kovi Jump Setup" "the upgrade's welcome page"
click "$installer" "Next >"
waitForText "$installer" "Choose Users" "the upgrade's page that asks for whom"
expectText "Button|Install just for me|checked" "for whom, on an upgrade"
click "$installer" "Next >"
waitForText "$installer" "Kovi Jump 0.9.0 is installed in $folder." "the upgrade's prompt"
grep -qF "Setup will replace it with Kovi Jump $version." "$work/texts" || fail "the prompt names no new version"
page 6-upgrade-prompt
click "$installer" "OK"
waitForText "$installer" "Completing Kovi Jump Setup" "the upgrade's Finish page"
click "$installer" "Start Kovi Jump"
waitForText "$installer" "Button|Start Kovi Jump|unchecked" "the Finish page's box unticked"
page 7-upgrade-finish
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
page 8-uninstall
click "$uninstaller" "Uninstall"
waitForText "$uninstaller" "Uninstallation Complete" "the uninstaller's last page"
page 9-uninstalled
click "$uninstaller" "Close"
setupEnds "the uninstaller"
wineserver -w
[ ! -e "$("$wine" winepath -u "$folder")" ] || fail "the uninstall left $folder"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"
echo "installer pages: install, Finish page's game, upgrade from 0.9.0 in place and uninstall; shots in $shots"
