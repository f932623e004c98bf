#!/usr/bin/env bash
# The real program under valgrind's memcheck for a short game: a start with a jump, a collision, a restart and a
# second collision, then a close request. Any invalid access or definite leak not suppressed by name in
# SUPPRESSIONS (the system's own libraries) or made by the GL driver fails the check. Under memcheck the game draws about one frame a
# second, so the standing hero's image is made wide enough to meet the obstacle a few frames after a jump.
#
# Through the frame hook, a game that stops drawing, or never starts, fails the check within stallSeconds, not at the
# end of a wait. Under memcheck its first frame came 4 seconds after its window, and no two frames were a second
# apart, with four checks running beside it.
#
#   valgrind.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR SUPPRESSIONS FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

useFixtureArt 250
pixels solid "$work/run/Assets/Kovi.png" 5000 500 20 40 220
log=$shots/valgrind.log
showOnFailure=("$log")
waitSeconds=240
stallSeconds=30

startDisplay
# Mesa's driver keeps blocks that it never frees. Which libraries make the driver depends on Mesa's version, so they
# are asked of it: an allocation made by one of them, and only then, is its own
driverSuppressions=$shots/gl-driver.supp
"$3/tests/sanitizers/gl-libraries" | while read -r library; do
    printf '{\n   gl-driver-%s\n   Memcheck:Leak\n   match-leak-kinds: definite\n   fun:*alloc\n   obj:%s\n}\n' \
        "${library##*/}" "$library"
done >"$driverSuppressions"
[ -s "$driverSuppressions" ] || fail "no GL driver found to suppress the leaks of"
# valgrind reads %p, %q{…} and %% in its log's name, so a folder's % goes in doubled
launcher=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
    --keep-debuginfo=yes --num-callers=40 --suppressions="$5" --suppressions="$driverSuppressions" --error-exitcode=99
    --log-file="${log//%/%%}")
useFrameHook "$6"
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
waitFor restarted "the game-over lines gone after R" pixels nodark @ "${screenLines[@]}"
release r
waitFor over-again "the second run's game-over lines" gameOverShown @

closeGame
expectOutput "" ""
grep -q "ERROR SUMMARY: 0 errors" "$log" || fail "memcheck found errors"
echo "valgrind: no invalid access and no definite leak outside the suppressed system libraries"
