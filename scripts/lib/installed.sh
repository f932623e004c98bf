#!/usr/bin/env bash
# The installed game as a player or a menu starts it: COMMAND in FOLDER, which holds no Assets/ of the check's own.
# It shows the welcome screen with its fonts in a window of 1200 by 400, writes nothing and ends with status 0 when
# asked to close. With `play`, a run comes between: ENTER starts it, and the hero jumps while SPACE is held and
# comes down again.
#
#   installed.sh COMMAND CLOSE_TOOL SOURCE_DIR SHOTS_DIR FOLDER [play]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/acceptance/checks.sh"

runDir=$5
startDisplay
startGame
waitForWindow
[ "${geometry#*,*,}" = 1200,400 ] || fail "the window is ${geometry#*,*,} (width,height), not 1200,400"
waitFor welcome "the welcome screen drawn" welcomeShown @
# Kovi's fur in the committed art, which shows above the standing hero's head only while the hero is in the air
fur=(247 147 62)
aboveHero=(140 150 120 90)
heroUp() { pixels has "$1" "${fur[@]}" "${aboveHero[@]}"; }
heroDown() { ! heroUp "$1" >/dev/null 2>&1 || { echo "the hero is still in the air"; return 1; }; }
# The first obstacle reaches the hero some two seconds into a run: SPACE goes down before ENTER, so that the hero
# jumps from the run's first frame on, whenever the keys are seen. Where the obstacle hits it all the same, the run
# ends on the game-over screen, which stops the hero wherever it is.
landedOrOver() { heroDown "$1" || gameOverShown "$1"; }
if [ "${6:-}" = play ]; then
    press space
    press Return
    waitFor start "the run after ENTER" runShown @ "$shots/welcome.png"
    release Return
    waitFor jump "the hero in the air while SPACE is held" heroUp @
    release space
    waitFor landed "the hero back on the ground after SPACE, or the game over" landedOrOver @
    runShown "$shots/landed.png" "$shots/welcome.png" || fail "no score line after the jump"
fi
closeGame
expectOutput "" ""
echo "installed: '$game' in $runDir showed the welcome screen${6:+, played a run,} and closed when asked"
