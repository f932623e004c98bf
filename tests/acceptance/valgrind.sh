#!/usr/bin/env bash
# The real program under valgrind's memcheck for a short game: a start with a jump, a collision, a restart and a
# second collision, then a close request. Any invalid access or definite leak not suppressed by name in
# SUPPRESSIONS (the system's own libraries) fails the check. Under memcheck the game draws about one frame a
# second, so the standing hero's image is made wide enough to meet the obstacle a few frames after a jump.
#
#   valgrind.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR SUPPRESSIONS
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

useFixtureArt 250
pixels solid "$work/run/Assets/Kovi.png" 5000 500 20 40 220
log=$shots/valgrind.log
showOnFailure=("$log")
launcher=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
    --keep-debuginfo=yes --num-callers=40 --suppressions="$5" --error-exitcode=99 --log-file="$log")
patience=240

inTheAir() {
    local bottom
    bottom=$(pixels find "$1" 20 40 '*' | cut -d' ' -f5)
    [ "$bottom" != - ] && [ "$bottom" -lt 340 ]
}

startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @

# SPACE held with ENTER jumps in the run's first frame
press space
press Return
waitFor jump "the hero in the air" inTheAir @
release Return
release space
waitFor over "the game-over lines after the landing" gameOverShown @
press r
waitFor restarted "the game-over lines gone after R" pixels nodark @ 0 150 1200 120
release r
waitFor over-again "the second run's game-over lines" gameOverShown @

closeGame
expectOutput "" ""
grep -q "ERROR SUMMARY: 0 errors" "$log" || fail "memcheck found errors"
echo "valgrind: no invalid access and no definite leak outside the suppressed system libraries"
