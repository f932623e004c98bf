#!/usr/bin/env bash
# Only the close request ends the game. On each of its screens the real program gets the keys and events a player
# might try to leave with, or that a desktop sends: Escape, Q, Alt, F4 alone and with Alt, Backspace, Delete, the
# arrows, a mouse click, the focus lost and regained, the window moved. The frame hook holds the game after each
# frame, so that every case lasts exactly two frames, one with the key down and one after: it reads a held key in
# the first and its events in either. After each case the game is still running and its screen is what the rules
# say: the welcome screen unchanged, a run going on with the hero on the ground, the game-over screen unchanged.
# Then the close request ends it, with status 0.
#
#   keys-and-events.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# case | what does it | what undoes it
cases=$(
    cat <<'EOF_CASES'
Escape|press Escape|release Escape
Q|press q|release q
Alt|press Alt_L|release Alt_L
F4 alone|press F4|release F4
Alt and F4|press alt+F4|release alt+F4
Backspace|press BackSpace|release BackSpace
Delete|press Delete|release Delete
the left arrow|press Left|release Left
the right arrow|press Right|release Right
the up arrow|press Up|release Up
the down arrow|press Down|release Down
a mouse click|xdotool mousedown 1|xdotool mouseup 1
the focus lost and regained|xdotool windowfocus "$rootWindow"|xdotool windowfocus "$window"
the window moved|xdotool windowmove "$window" 40 300|xdotool windowmove "$window" "$windowX" "$windowY"
EOF_CASES
)

# The hero standing on the ground line, exactly: the fixture's standing pose, 250 by 500 pixels drawn at a fifth
# with its bottom-left corner at (150, 350)
standing="5000 150 250 200 350"
onTheGround() {
    local got
    got=$(pixels find "$1" 20 40 220)
    [ "$got" = "$standing" ] && return
    echo "the standing hero at '$got' (count left top right bottom), not '$standing'"
    return 1
}
# A run going on: the scene moved since the last shot, no lines over it, the hero on the ground
running() { pixels differ "$2" "$1" "${scene[@]}" && pixels nodark "$1" "${screenLines[@]}" && onTheGround "$1"; }

# tryAll SCREEN JUDGE...: every case on the held game, then the judgement of a shot of it (@), with @last for the
# shot before
tryAll() {
    local screen=$1 what start end n=0 last=$shots/$1-held.png why
    shift
    shot "$screen-held"
    while IFS='|' read -r what start end; do
        n=$((n + 1))
        echo "$what on the $screen screen" >"$work/case"
        eval "$start"
        nextFrame
        eval "$end"
        nextFrame
        shot "$screen-$n"
        local judged=("${@/#@last/"$last"}")
        judged=("${judged[@]/#@/"$shots/$screen-$n.png"}")
        why=$("${judged[@]}" 2>&1) || fail "$what on the $screen screen: the screen is not what the rules say: $why"
        last=$shots/$screen-$n.png
    done <<<"$cases"
    tried+=" $screen: $n cases;"
}

useFixtureArt 250 # obstacles tall enough to end the run, for the game-over screen
useFrameHook "$5"
showOnFailure=("$work/case")
tried=""
startDisplay
startGame
waitForWindow
# shellcheck disable=SC2034 # for the cases
IFS=, read -r windowX windowY _ <<<"$geometry"
# shellcheck disable=SC2034
rootWindow=$(xwininfo -root | awk '/Window id:/ { print $4 }')
# As on a desktop: the window has the keyboard's focus and the pointer is over it
xdotool windowfocus "$window"
xdotool mousemove --window "$window" 600 300
waitFor welcome "the welcome screen drawn" welcomeShown @
holdFrames
shot welcome
tryAll welcome pixels same "$shots/welcome.png" @

# ENTER in a held frame: the run starts there, and the cases take 28 of the hundred or so frames before the first
# obstacle reaches the hero
press Return
nextFrame
release Return
nextFrame
tryAll run running @ @last

letFramesGo
waitFor over "the game-over lines" gameOverShown @
holdFrames
shot over
tryAll game-over pixels same "$shots/over.png" @

letFramesGo
closeGame
expectOutput "" ""
echo "keys and events:$tried the game ran on, and ended only on the close request"
