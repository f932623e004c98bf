#!/usr/bin/env bash
# The first frame of a run, exactly where the rules put the hero and the obstacle, in the real program: the frame
# hook stops the game after a welcome frame, ENTER is pressed, and the one frame that the game then draws is the
# frame that reads ENTER. The fixture's poses are 250 by 500 pixels and its obstacles 300 by 250, drawn at a fifth
# with their bottom-left corner at the record's position: the hero at (150, 350) covers columns 150 to 199 and rows
# 250 to 349; the obstacle, built at (1200, 350), has taken its first step of 10 in that frame before it is drawn,
# so that its left 10 columns show, 1190 to 1199, over rows 300 to 349.
#
#   first-frame.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

useFixtureArt 250
useFrameHook "$5"
startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @
holdFrames
press Return
nextFrame
release Return
shot first
first=$shots/first.png

# covers SHOT WHAT R G B LEFT TOP RIGHT BOTTOM: the pixels of that colour fill exactly that box (right and bottom
# are the first column and row past it)
covers() {
    local shot=$1 what=$2 count left top right bottom
    read -r count left top right bottom < <(pixels find "$shot" "$3" "$4" "$5")
    local want="columns $6 to $(($8 - 1)), rows $7 to $(($9 - 1))"
    [ "$count" -ne 0 ] || fail "$what is not in the run's first frame; the rules put it at $want ($shot)"
    local got="columns $left to $((right - 1)), rows $top to $((bottom - 1))"
    [ "$got" = "$want" ] || fail "in the run's first frame $what covers $got, not $want ($shot)"
    [ "$count" -eq $((($8 - $6) * ($9 - $7))) ] || fail "$what has gaps in the run's first frame ($shot)"
}
covers "$first" "the standing hero" 20 40 220 150 250 200 350
covers "$first" "the obstacle" 230 30 30 1190 300 1200 350

letFramesGo
closeGame
expectOutput "" ""
echo "first frame: the hero at columns 150-199, rows 250-349; the obstacle at columns 1190-1199, rows 300-349"
