#!/usr/bin/env bash
# The window's cap of 60 frames a second is the game's only clock. The frame hook notes the time of every frame the
# game presents, on the welcome screen and in a run, about ten seconds in all, and no stretch of them holds more
# frames than the cap allows. SFML's limiter sleeps after each frame until 1/60 s, truncated to 16666 microseconds,
# has passed since it last woke, by a clock read in whole microseconds, which may take one more off: its wake-ups are
# more than 16665 microseconds apart. A frame is presented between two wake-ups, so m frames after a frame come more
# than (m - 1) * 16665 microseconds after it. Measured from frame to frame on the same clock, with one frame of slack,
# the bound is exact, and a slow or busy machine can only lower the count. Mesa's software rasteriser draws on one
# thread here, so that without the cap the game would present far more frames than that.
# A busy machine lowers the count, and so can hide a cap a little above 60; what the limiter asks for cannot hide.
# The hook also notes the sleep after each frame: when the limiter began it, for how long, and when it woke. The
# limiter asks to sleep until its period has passed since it last woke, so each sleep's start, less the last wake-up,
# plus its length, is the period it keeps, to a microsecond and however late the machine wakes it: more than 16665
# microseconds for a cap of 60, 16393 for 61. A frame after which the limiter did not sleep only makes the next such
# sum longer.
# The cap must be the only clock: the hook also notes every swap interval the game asks for, and any above 0
# (vertical sync, which SFML says never to use with a frame limit) fails the check. And the framebuffer of the
# game's window must be the one SFML picks for the default ContextSettings: no depth, stencil or multisampling; and
# every context it asks GLX for the default one: no version, SFML's default profile, no flags.
#
#   frame-rate.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

useFrameHook "$5"
times=$work/frame-times
sleeps=$work/frame-sleeps
framebuffers=$work/framebuffers
contexts=$work/contexts
launcher=(env LP_NUM_THREADS=0 "KOVI_FRAME_TIMES=$times" "KOVI_FRAME_SLEEPS=$sleeps" "KOVI_FRAMEBUFFERS=$framebuffers"
    "KOVI_CONTEXTS=$contexts" "${launcher[@]}")
intervals=$work/swap-intervals
limiterGap=16665 # microseconds, which the limiter's wake-ups are always more than apart
seconds=5        # on each screen

# Obstacles too low to hit, so that the run lasts
useFixtureArt 50
startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @
sleep $seconds
press Return
waitFor start "the scene after ENTER" pixels has @ 200 220 240 0 0 1200 120
release Return
sleep $seconds
closeGame
expectOutput "" ""

# Every frame counted has its time, so that none can go unjudged
[ -s "$times" ] || fail "the hook noted the time of no frame"
[ "$(wc -l <"$times")" -eq "$(frames)" ] || fail "the hook counted $(frames) frames but noted $(wc -l <"$times") times"
# The stretch with the most frames over the bound: frame k, at time t, scores k - t / gap, and frames i to j break
# the bound when j's score is 1 or more above i's
verdict=$(awk -v gap="$limiterGap" '
    { score = NR - $1 / (gap * 1000) }
    NR == 1 { first = $1; lowest = score; from = 1; worst = -1e9 }
    NR > 1 && score - lowest > worst { worst = score - lowest; i = from; j = NR; ti = at; tj = $1 }
    score < lowest { lowest = score; from = NR; at = $1 }
    NR == 1 { at = $1 }
    END {
        printf "%d frames in %.2f s, %.2f a second; the most over the bound, by frames %d to %d in %.4f s: ",
            NR, ($1 - first) / 1e9, (NR - 1) * 1e9 / ($1 - first), i, j, (tj - ti) / 1e9
        printf "%.2f of the 1 frame of slack\n", worst
        exit !(NR > 1 && worst < 1)
    }' "$times") || fail "more frames than the cap of 60 a second allows, or none: $verdict"
periods=$(awk -v gap="$limiterGap" '
    NR > 1 { period = $1 - woke + $2; if (NR == 2 || period < shortest) shortest = period; n++ }
    { woke = $3 }
    END {
        printf "%d periods of the limiter, the shortest %.3f ms\n", n, shortest / 1e6
        exit !(n > 0 && shortest > gap * 1000)
    }' "$sleeps") || fail "the frame limit kept frames less than 1/60 s apart, or never slept: $periods"
# SFML asks for an interval of 0 as it opens the window; without that line the hook saw no request at all
[ -s "$intervals" ] || fail "the hook saw no swap-interval request, not even SFML's 0 as the window opened"
while read -r function interval; do
    [ "$interval" = 0 ] || fail "the game asked for vertical sync besides its frame limit: $function($interval)"
done <"$intervals"
# SFML makes a window of its own of 1 by 1 pixels for its shared context; the game's is the one of 1200 by 400
window=$(grep '^1200x400 ' "$framebuffers" || true)
[ "$(grep -c . <<<"$window")" -eq 1 ] || fail "not one window of 1200 by 400 among those made: $(cat "$framebuffers")"
[[ $window =~ :\ depth\ 0\ stencil\ 0\ samples\ 0\ sample-buffers\ 0$ ]] ||
    fail "the game's window asks for other than SFML's default framebuffer: $window"
# GLX's attributes: 0x2091 and 0x2092 a version, 0x9126 a profile (2, compatibility, is SFML's default), 0x2094
# flags (debug, forward-compatible)
[ -s "$contexts" ] || fail "the hook saw no glXCreateContextAttribsARB request, through which SFML makes every context"
while read -r -a attributes; do
    for attribute in "${attributes[@]}"; do
        case $attribute in
            0x2091=* | 0x2092=*) fail "the game asks for an OpenGL version of its own: $attribute in '${attributes[*]}'" ;;
            0x9126=2 | 0x2094=0) ;;
            0x9126=*) fail "the game asks for a profile other than SFML's default: $attribute in '${attributes[*]}'" ;;
            0x2094=*) fail "the game asks for context flags: $attribute in '${attributes[*]}'" ;;
        esac
    done
done <"$contexts"
echo "frame rate: $verdict; $periods; swap intervals asked for: $(tr '\n' ' ' <"$intervals"); window: $window; contexts asked for: $(paste -sd '|' "$contexts")"
