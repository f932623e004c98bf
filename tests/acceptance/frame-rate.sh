#!/usr/bin/env bash
# The window's cap of 60 frames a second is the game's only clock. The frame hook counts the frames the game
# presents, on the welcome screen and in a run, and over a few seconds of each there are no more than 60 a second.
# The time is taken before the first reading of the count and after the second, so a slow machine can only make
# the count smaller and the time longer: the bound holds however slow the machine. Mesa's software rasteriser
# draws on one thread here, so that without the cap the game would present far more frames than that.
# The cap must be the only clock: the hook also notes every swap interval the game asks for, and any above 0
# (vertical sync, which SFML says never to use with a frame limit) fails the check.
#
#   frame-rate.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

useFrameHook "$5"
launcher=(env LP_NUM_THREADS=0 "${launcher[@]}")
intervals=$work/swap-intervals

# atMostSixtyASecond WHAT: counts the frames of three seconds and judges them
atMostSixtyASecond() {
    local started count stopped
    started=$EPOCHREALTIME
    count=$(frames)
    sleep 3
    count=$(($(frames) - count))
    stopped=$EPOCHREALTIME
    rates+=" $1: $count frames in $(awk -v a="$started" -v b="$stopped" 'BEGIN { printf "%.2f", b - a }') s;"
    awk -v n="$count" -v a="$started" -v b="$stopped" 'BEGIN { exit !(n > 0 && n <= 60 * (b - a) + 2) }' ||
        fail "$1: $count frames between $started and $stopped, more than 60 a second or none"
}

# Obstacles too low to hit, so that the run lasts
useFixtureArt 50
rates=""
startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @
atMostSixtyASecond "welcome screen"
press Return
waitFor start "the scene after ENTER" pixels has @ 200 220 240 0 0 1200 120
release Return
atMostSixtyASecond "run"
closeGame
expectOutput "" ""
# SFML asks for an interval of 0 as it opens the window; without that line the hook saw no request at all
[ -s "$intervals" ] || fail "the hook saw no swap-interval request, not even SFML's 0 as the window opened"
while read -r function interval; do
    [ "$interval" = 0 ] || fail "the game asked for vertical sync besides its frame limit: $function($interval)"
done <"$intervals"
echo "frame rate:$rates swap intervals asked for: $(tr '\n' ' ' <"$intervals")"
