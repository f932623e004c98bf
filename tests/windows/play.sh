#!/usr/bin/env bash
# The zip's game as a player starts it: in its own folder, with the art and fonts that came with it. The welcome
# screen, a run after ENTER, the game-over screen once the hero hits Pemo, a new run after R, and a close request
# that ends it with status 0; nothing on standard error, so every image and font loaded. Its shots are the ones to
# look at; the checks with fixture art judge the jump and the score.
#
#   play.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR     (GAME: kovi-jump.exe in the unpacked zip; KOVI_LAUNCHER and
#                                                    KOVI_WINDOW_READER from in-wine.sh and ctest)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../acceptance/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine-checks.sh"

# Started where it was unpacked, beside its Assets/
runDir=$(dirname "$game")

# The scene stands still only on the game-over screen: two shots in a row alike below the score line
frozen() {
    local previous=$shots/previous.png held=1
    [ ! -f "$previous" ] || ! pixels same "$previous" "$1" 0 120 1200 280 || held=0
    cp "$1" "$previous"
    return $held
}

startDisplay
startGame
waitForWindow
[ "${geometry#*,*,}" = "1200,400" ] || fail "the window is ${geometry#*,*,}, not 1200,400"
waitFor welcome "the welcome screen drawn" welcomeShown @

press Return
waitFor run "the scene after ENTER" pixels differ "$shots/welcome.png" @ 0 0 1200 150
release Return
press space
shot jump
release space

waitFor over "the game-over screen" frozen @
pixels dark "$shots/over.png" 560 185 80 30 || fail "no game-over headline"
tap Return
tap space
shot over-after-keys
pixels same "$shots/over.png" "$shots/over-after-keys.png" 0 120 1200 280 ||
    fail "ENTER or SPACE changed the game-over screen"
press r
waitFor restarted "a new run after R" pixels differ "$shots/over.png" @ 0 120 1200 280
release r
rm -f "$shots/previous.png"

closeGame
expectOutput "" ""

# Once more from a Windows command line, as a shortcut starts it: the folder's name must reach Windows in full for the
# game to be found. Z: is the Linux root in every Wine prefix.
launcher=("$KOVI_LAUNCHER" "$KOVI_WINDOW_READER" run)
game="\"Z:${runDir//\//\\}\\kovi-jump.exe\""
startGame
waitForWindow
waitFor command-line "the welcome screen of the game started from a Windows command line" welcomeShown @
closeGame
expectOutput "" ""
echo "play: welcome, run, jump, game over and restart with the zip's own art and fonts, in $runDir;" \
    "started from $game as well"
