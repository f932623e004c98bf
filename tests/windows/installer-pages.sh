#!/usr/bin/env bash
# The installer as a player goes through it, on a Wine desktop of its own (where Wine draws the windows' frames and
# title bars, with their icons) in a prefix of the check's own, one case of the table below. The window reader reads
# each page's texts and presses its buttons; the pages are shots in SHOTS_DIR, to be looked at.
#
#   walk         every page of an install for the current user, given a folder named with spaces and letters beyond
#                ASCII, its progress page ending on "Completed", the game that its Finish page starts (in the install
#                folder, with its icon, started by the process that shows the pages); then the same installer again,
#                whose page for whom names the copy and whose prompt says it installs the same version again, there
#                (Cancel: status 1); OLDER_SETUP, this installer with an older version, whose prompt warns of the
#                downgrade (Cancel: status 1, the entry as it was); the same installer again while the game runs,
#                which says so and, once the game is closed, installs on Retry; an upgrade from the older version
#                while the game runs, cancelled at that prompt (status 32, nothing changed); the uninstaller while
#                the game runs, which says so too and removes everything on Retry once it is closed; last an install
#                for all users (its folder page with the space it needs), done by an elevated copy while the pages and
#                the game the Finish page starts stay with the process the player started, and then /CurrentUser,
#                whose prompt names the copy for all users (Cancel: no second entry)
#   two-at-once  ten times two Setups at once: one says "Setup of Kovi Jump is already running." and ends with 1618
#                on OK, the other installs; each round's statuses and entry are printed, and it uninstalls without a
#                trace
#   long-folder  /D= a folder where the longest path Setup writes would have 260 characters: Install on the folder
#                page says why it refuses and stays there; Cancel leaves the prefix as it was
#   blocked      a fresh install into C:\Blocked, where README.txt is a folder, Ignore at NSIS's prompt about it;
#                and an upgrade of OLDER_SETUP's install likewise blocked, Abort at that prompt: each ends with status
#                2, the prefix as it was, and the older game still plays and uninstalls
#   modes        the page for whom with a copy just for me, one for all users (OLDER_SETUP), and both: each named,
#                the installed mode the default; for all users alone, Just for me goes on after a prompt that names
#                that copy, and for both, all users chosen, the prompt names the folder it upgrades
#
#   installer-pages.sh SETUP CLOSE_TOOL SOURCE_DIR SHOTS_DIR CASE OLDER_SETUP
#   (KOVI_WINDOW_READER: tools/window-reader.cpp's program)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine-checks.sh"
setup=$game
case=$5
older=$6
version=${setup##*/kovi-jump-}
version=${version%%-*}
olderVersion=${older##*/kovi-jump-}
olderVersion=${olderVersion%%-*}
installer="Kovi Jump Setup*"
uninstaller="Kovi Jump Uninstall*"
running="Kovi Jump is running. Close it, then choose Retry."
alreadyRunning=$((1618 % 256)) # Wine's status is the exit code's low byte
setupPid=""
showOnFailure=("$work/texts" "$work/setup-stderr")

reader() { inWine "$KOVI_WINDOW_READER" "$@" | tr -d '\r'; }
# waitForText TITLE TEXT DESCRIPTION: until a window titled TITLE (a trailing * for any ending) shows TEXT
showsText() {
    reader texts "$1" >"$work/texts" 2>&1 && grep -qF -- "$2" "$work/texts" && return 0
    [ -z "$setupPid" ] || kill -0 "$setupPid" 2>/dev/null || echo "(the Setup started last has ended)" >>"$work/texts"
    return 1
}
waitForText() { await "$3 ('$2')" showsText "$1" "$2"; }
expectText() { grep -qxF -- "$1" "$work/texts" || fail "$2: no '$1' on the page"; }
click() {
    local status=0
    reader click "$1" "$2" >"$work/click" || status=$?
    [ $status -eq 0 ] || fail "could not press '$2' (status $status): $(cat "$work/click")"
}
# The whole desktop, as the player sees it
page() { import -window root "$shots/$1.png"; }
runSetup() { # PROGRAM [ARG...]: in the background
    startInWine "$work/setup-stdout" "$work/setup-stderr" "$@"
    setupPid=$started
}
setupEnds() { # DESCRIPTION [STATUS]
    local status=0
    wait "$setupPid" || status=$?
    [ "$status" -eq "${2:-0}" ] || fail "$1 ended with status $status, not ${2:-0}"
}
# Cancel, and Yes when asked whether to quit: status 1
cancelSetup() { # DESCRIPTION
    click "$installer" Cancel
    waitForText "$installer" "Are you sure you want to quit" "$1: the question whether to quit"
    click "$installer" Yes
    setupEnds "$1" 1
}
# One Setup's welcome page, and the other's word that one runs
bothShown() {
    showsText "$installer" "Setup of Kovi Jump is already running." &&
        grep -qF "Welcome to Kovi Jump Setup" "$work/texts"
}
# The Finish page's process, the one that shows the pages, before Finish ends it
pagesProcess() { reader process "$installer" | cut -d' ' -f1; }
# Finish with Start Kovi Jump ticked: Setup ends, and the game it starts stays
finishStartingGame() { # DESCRIPTION
    click "$installer" Finish
    setupEnds "$1"
}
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
# pressInstall DESCRIPTION: from the welcome page through the page for whom, as it stands, to Install on the folder page
pressInstall() {
    waitForText "$installer" "Welcome to Kovi Jump Setup" "$1: the welcome page"
    click "$installer" "Next >"
    waitForText "$installer" "Choose Users" "$1: the page for whom"
    click "$installer" "Next >"
    waitForText "$installer" "Choose Install Location" "$1: the folder page"
    click "$installer" "Install"
}
# installAll: from the welcome page to the end, Start Kovi Jump unticked; the mode as it stands on the page for whom
installAll() { # DESCRIPTION
    pressInstall "$1"
    waitForText "$installer" "Static|Completed" "$1: the end of the progress page"
    click "$installer" "Next >"
    waitForText "$installer" "Completing Kovi Jump Setup" "$1: the Finish page"
    click "$installer" "Start Kovi Jump"
    waitForText "$installer" "Button|Start Kovi Jump|unchecked" "$1: the Finish page's box unticked"
    click "$installer" "Finish"
}
# forWhomNames TEXT... : the page for whom, reached from the welcome page, names each copy so
forWhomNames() { # SHOT TEXT...
    waitForText "$installer" "Welcome to Kovi Jump Setup" "the welcome page ($1)"
    click "$installer" "Next >"
    waitForText "$installer" "Choose Users" "the page for whom ($1)"
    local text
    for text in "${@:2}"; do
        grep -qF -- "$text" "$work/texts" ||
            fail "the page for whom ($1) does not say '$text':"$'\n'"$(cat "$work/texts")"
    done
    page "$1"
}

startDisplay
inWine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
inWine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
traces >"$work/traces-before"
defaultFolder="$(windowsFolder LOCALAPPDATA)\\Programs\\Kovi Jump"
folder='C:\Spiele für Zoë\Kovi Jümp'
branding="Static|Kovi Jump $version, by the Kovi Jump developers"

case $case in
two-at-once)
    # The user's Programs folder (FOLDERID_UserProgramFiles), which the first install just for me makes and its
    # uninstall leaves, as a known folder of every such install
    mkdir -p "$(dirname "$(unixPath "$defaultFolder")")"
    prefixState >"$work/prefix-before"
    for round in 1 2 3 4 5 6 7 8 9 10; do
        pids=()
        for _ in 1 2; do
            startInWine /dev/null /dev/null "$setup"
            pids+=("$started")
        done
        await "round $round: one Setup's welcome page and the other's word that one runs" bothShown
        if [ "$round" -eq 1 ]; then
            reader front "$installer" "Setup of Kovi Jump is already running." >"$work/front" ||
                fail "could not bring the word that one runs to the front: $(cat "$work/front")"
            page already-running
        fi
        click "$installer" OK
        setupPid=${pids[0]} && installAll "round $round"
        endOfBoth "${pids[@]}"
        [ "$sorted" = "0 $alreadyRunning" ] ||
            fail "round $round of two at once ended with statuses ${statuses[*]}, not 0 and $alreadyRunning"
        listing=$(entryOf HKCU)
        echo "installer pages ($case): round $round, statuses ${statuses[*]}; the entry after:"
        indent <<<"$listing"
        [ "$(valueIn "$listing" DisplayVersion)" = "REG_SZ $version" ] || fail "round $round left no whole entry"
        runLine "$(valueIn "$listing" QuietUninstallString | cut -d' ' -f2-)" ||
            fail "round $round's quiet uninstall failed with status $?"
        prefixState >"$work/prefix-after"
        diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "round $round's uninstall left the prefix as above"
    done
    echo "installer pages ($case): ten rounds, each installed once and uninstalled without a trace; shot in $shots"
    exit 0
    ;;
long-folder)
    # Its longest path is a kept file's: FOLDER\~kept\ and the longest of the files
    zip=${setup%-setup.exe}.zip
    longest=$( (zipinfo -1 "$zip" | grep -v '/$' | cut -d/ -f2- && echo Uninstall.exe) |
        awk '{ if (length($0) > n) n = length($0) } END { print n + 7 }')
    tooLong='C:\Long'
    while [ $((${#tooLong} + 10)) -le $((260 - longest)) ]; do tooLong+='\Ordner 12'; done
    while [ ${#tooLong} -lt $((260 - longest)) ]; do tooLong+=x; done
    prefixState >"$work/prefix-before"
    runSetup "$KOVI_WINDOW_READER" run "\"$(windowsPath "$setup")\" /D=$tooLong"
    pressInstall "the folder too long"
    limit="Kovi Jump's files would have paths of up to 260 characters in that folder, and Windows allows 259 at most"
    waitForText "$installer" "$limit" "the refusal of a folder of ${#tooLong} characters"
    page long-folder-refused
    click "$installer" OK
    waitForText "$installer" "Choose Install Location" "the folder page, after the refusal"
    ! grep -qF "$limit" "$work/texts" || fail "the refusal is still shown"
    cancelSetup "Setup cancelled on the folder page"
    prefixState >"$work/prefix-after"
    diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "the refused folder changed the prefix as above"
    echo "installer pages ($case): a folder of ${#tooLong} characters refused on the folder page; shot in $shots"
    exit 0
    ;;
modes)
    mine="Kovi Jump $version is installed just for you, in $defaultFolder."
    all="Kovi Jump $olderVersion is installed for all users, in C:\Program Files\Kovi Jump."
    # Just for me alone: named, and the default
    inWine "$setup" /S /CurrentUser || fail "the install just for me failed with status $?"
    runSetup "$setup"
    forWhomNames modes-just-for-me "$mine"
    expectText "Button|Just for me (recommended)|checked" "the page for whom, with a copy just for me"
    ! grep -qF "installed for all users" "$work/texts" || fail "the page names a copy for all users that is not there"
    cancelSetup "Setup cancelled on the page for whom"
    runLine "$(value HKCU QuietUninstallString)" || fail "the quiet uninstall just for me failed with status $?"
    # For all users alone: named, and the default; Just for me goes on, after a prompt that names that copy
    inWine "$older" /S /AllUsers || fail "the older install for all users failed with status $?"
    runSetup "$setup"
    forWhomNames modes-all-users "$all"
    expectText "Button|For anyone using this computer|checked" "the page for whom, with a copy for all users"
    click "$installer" "Just for me (recommended)"
    click "$installer" "Next >"
    waitForText "$installer" "Setup will install Kovi Jump $version just for you as well" "the prompt beside all users"
    grep -qF "$all" "$work/texts" || fail "the prompt does not name the copy for all users:"$'\n'"$(cat "$work/texts")"
    page modes-all-users-prompt
    click "$installer" OK
    waitForText "$installer" "Choose Install Location" "the folder page, just for me beside all users"
    expectText "Edit|$defaultFolder" "the folder page, just for me beside all users"
    cancelSetup "Setup cancelled on the folder page"
    # Both: both named, just for me the default; all users chosen, the prompt names the folder it upgrades
    inWine "$setup" /S /CurrentUser || fail "the install just for me beside all users failed with status $?"
    runSetup "$setup"
    forWhomNames modes-both "$mine" "$all"
    expectText "Button|Just for me (recommended)|checked" "the page for whom, with both copies"
    click "$installer" "For anyone using this computer"
    click "$installer" "Next >"
    waitForText "$installer" "Setup will upgrade it to Kovi Jump $version, in C:\Program Files\Kovi Jump." \
        "the upgrade prompt for all users"
    grep -qF "Kovi Jump $olderVersion is installed for all users, in C:\Program Files\Kovi Jump." "$work/texts" ||
        fail "the upgrade prompt does not name the copy for all users:"$'\n'"$(cat "$work/texts")"
    page modes-both-prompt
    click "$installer" Cancel
    setupEnds "the upgrade for all users, cancelled at its prompt" 1
    runLine "$(value HKCU QuietUninstallString)" || fail "the quiet uninstall just for me failed with status $?"
    runLine "$(value HKLM QuietUninstallString)" || fail "the quiet uninstall for all users failed with status $?"
    traces >"$work/traces-after"
    diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstalls left the registry lines above"
    echo "installer pages ($case): the page for whom with each copy and both, named and the default; shots in $shots"
    exit 0
    ;;
blocked)
    # Fresh, into C:\Blocked, where README.txt is a folder: Ignore at NSIS's prompt, then Setup's own failure
    mkdir -p "$drive/Blocked/README.txt/x"
    prefixState >"$work/prefix-before"
    runSetup "$KOVI_WINDOW_READER" run "\"$(windowsPath "$setup")\" /D=C:\\Blocked"
    pressInstall "the blocked fresh install"
    waitForText "$installer" "Error opening file for writing" "NSIS's prompt about README.txt"
    page blocked-fresh-prompt
    click "$installer" Ignore
    waitForText "$installer" "Installation Aborted" "the end of the blocked fresh install"
    page blocked-fresh-end
    click "$installer" Cancel
    setupEnds "the blocked fresh install" 2
    prefixState >"$work/prefix-after"
    diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "the blocked fresh install changed the prefix as above"
    rm -r "$drive/Blocked"
    # An upgrade of the older version in its folder, where README.txt is a folder: Abort at NSIS's prompt
    runLine "\"$(windowsPath "$older")\" /S /D=$folder" || fail "the older silent install failed with status $?"
    blocker=$(unixPath "$folder")/README.txt
    rm "$blocker"
    mkdir -p "$blocker/in the way"
    prefixState >"$work/prefix-before"
    runSetup "$setup"
    forWhomNames blocked-upgrade-for-whom "Kovi Jump $olderVersion is installed just for you, in $folder."
    click "$installer" "Next >"
    waitForText "$installer" "Setup will upgrade it to Kovi Jump $version, in $folder." "the upgrade's prompt"
    click "$installer" OK
    waitForText "$installer" "Error opening file for writing" "NSIS's prompt about README.txt, upgrading"
    page blocked-upgrade-prompt
    click "$installer" Abort
    waitForText "$installer" "Installation Aborted" "the end of the blocked upgrade"
    page blocked-upgrade-end
    click "$installer" Cancel
    setupEnds "the blocked upgrade" 2
    prefixState >"$work/prefix-after"
    diff "$work/prefix-before" "$work/prefix-after" >&2 || fail "the blocked upgrade changed the prefix as above"
    rm -r "$blocker"
    startInstalled "$folder"
    await "the older game's welcome screen after the blocked upgrade" welcomeDrawn "$shots/older-game.png"
    closeGame
    expectOutput "" ""
    runLine "$(value HKCU QuietUninstallString)" || fail "the older entry's quiet uninstall failed with status $?"
    [ ! -e "$(unixPath "$folder")" ] || fail "the older entry's quiet uninstall left $(find "$(unixPath "$folder")")"
    traces >"$work/traces-after"
    diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall left the registry lines above"
    echo "installer pages ($case): a blocked fresh install (Ignore) and a blocked upgrade (Abort), each leaving the" \
        "prefix as it was; the older game played and uninstalled; shots in $shots"
    exit 0
    ;;
walk) ;;
*) fail "no case '$case'" ;;
esac

# /D= as a shortcut or a script gives it, the line as it stands
runSetup "$KOVI_WINDOW_READER" run "\"$(windowsPath "$setup")\" /D=$folder"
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
finishStartingGame "the install"
checkStartedGame 6-started-game "$pages"
[ "$(value HKCU InstallLocation)" = "$folder" ] || fail "the install is not in $folder: $(value HKCU InstallLocation)"
[ ! -e "$(unixPath "$defaultFolder")" ] || fail "the install went into $defaultFolder as well"

# promptFor SETUP TEXT SHOT: SETUP over the install, up to its prompt about it, which comes as the page for whom,
# which names the copy, is left and shows TEXT
promptFor() {
    local installed
    installed="Kovi Jump $(value HKCU DisplayVersion) is installed just for you, in $folder."
    runSetup "$1"
    forWhomNames "$3-for-whom" "$installed"
    expectText "Button|Just for me (recommended)|checked" "the page for whom ($3)"
    click "$installer" "Next >"
    waitForText "$installer" "$2" "the prompt ($3)"
    grep -qF -- "$installed" "$work/texts" ||
        fail "the prompt ($3) does not name the installed copy:"$'\n'"$(cat "$work/texts")"
    page "$3"
}
promptFor "$setup" "Setup will install the same version again, in $folder." 7-reinstall-prompt
click "$installer" Cancel
setupEnds "the cancelled reinstall" 1
promptFor "$older" "That is a newer version than this one. Setup will replace it with the older Kovi Jump \
$olderVersion, in $folder." 8-downgrade-prompt
click "$installer" Cancel
setupEnds "the cancelled downgrade" 1
[ "$(value HKCU DisplayVersion)" = "$version" ] || fail "the cancelled downgrade changed the entry"

# While the game runs: said on the progress page, before anything is changed; Retry once it is closed
startInstalled "$folder"
promptFor "$setup" "Setup will install the same version again, in $folder." 9-reinstall-running-prompt
click "$installer" OK
waitForText "$installer" "$running" "the reinstall's prompt about the running game"
page 10-reinstall-running
closeGame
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
inWine "$older" /S || fail "the silent downgrade to $olderVersion failed with status $?"
[ "$(value HKCU DisplayVersion)" = "$olderVersion" ] || fail "the silent downgrade left the entry's version"
startInstalled "$folder"
installState "$folder" HKCU >"$work/state-before"
promptFor "$setup" "Setup will upgrade it to Kovi Jump $version, in $folder." 11-upgrade-prompt
click "$installer" OK
waitForText "$installer" "$running" "the upgrade's prompt about the running game"
page 12-upgrade-running
click "$installer" Cancel
waitForText "$installer" "Installation Aborted" "the upgrade's progress page, aborted"
page 13-upgrade-aborted
click "$installer" Cancel
setupEnds "the upgrade cancelled while the game ran" 32
installState "$folder" HKCU >"$work/state-after"
diff "$work/state-before" "$work/state-after" >&2 || fail "the cancelled upgrade changed the install as above"
closeGame
inWine "$setup" /S || fail "the silent upgrade failed with status $?"
[ "$(value HKCU DisplayVersion)" = "$version" ] || fail "the upgrade left the entry's version as it was"
[ "$(value HKCU InstallLocation)" = "$folder" ] || fail "the upgrade moved the game out of $folder"

# The uninstaller, as the list of installed programs starts it, while the game runs; Retry once it is closed
startInstalled "$folder"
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
closeGame
click "$uninstaller" Retry
waitForText "$uninstaller" "Uninstallation Complete" "the uninstaller's last page"
expectText "Static|Completed" "the uninstaller's last page"
page 16-uninstalled
click "$uninstaller" "Close"
setupEnds "the uninstaller"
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
grep -q '^Static|Space required: [1-9]' "$work/texts" ||
    fail "the folder page for all users does not show the space it needs:"$'\n'"$(cat "$work/texts")"
page 17-all-users-folder
click "$installer" "Install"
# The elevated copy shows its own progress, in a window of the same title, and closes it when done
completedAlone() { showsText "$installer" "Static|Completed" && [ "$(grep -c '^Button|Cancel' "$work/texts")" -eq 1 ]; }
await "the end of the progress page, for all users, the elevated copy's gone" completedAlone
page 17-all-users-completed
click "$installer" "Next >"
waitForText "$installer" "Completing Kovi Jump Setup" "the Finish page, for all users"
pages=$(pagesProcess)
finishStartingGame "the install for all users"
checkStartedGame 18-all-users-started-game "$pages"

# Just for the player beside it: the prompt names the copy for all users; Cancel makes no second one
runSetup "$setup" /CurrentUser
forWhomNames 19-beside-all-users-for-whom \
    "Kovi Jump $version is installed for all users, in C:\Program Files\Kovi Jump."
expectText "Button|Just for me (recommended)|checked" "the page for whom, /CurrentUser beside all users"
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
runLine "$quiet" || fail "the quiet uninstall for all users failed with status $?"
[ ! -e "$drive/Program Files/Kovi Jump" ] || fail "the quiet uninstall for all users left its folder"
traces >"$work/traces-after"
diff "$work/traces-before" "$work/traces-after" >&2 || fail "the uninstall for all users left the registry lines above"
echo "installer pages: install into $folder, Finish page's game, reinstall and downgrade prompts, reinstall, upgrade" \
    "and uninstall while the game runs, for all users, and just for me beside it; shots in $shots"
