#!/usr/bin/env bash
# The window's cap of 60 frames a second is the game's only clock. The frame hook notes the time of every frame the
# game presents, on the welcome screen and in a run, about ten seconds in all:
# - no stretch of them holds more frames than the cap allows. SFML's limiter wakes more than 16665 microseconds
#   after its last wake-up (1/60 s truncated to whole microseconds, less one for the clock's rounding), and a frame
#   comes between two wake-ups, so m frames after a frame come more than (m - 1) * 16665 microseconds after it. A busy
#   machine only lowers the count; Mesa draws on one thread here, so without the cap the count would be far higher.
# - every sleep after a frame keeps the period: its start, less the last wake-up, plus its length, is more than 16665
#   microseconds (16393 for a cap of 61), however late the machine wakes the game, which the count alone can hide.
# - no swap interval above 0: vertical sync, which SFML says never to use with a frame limit.
# - the window's framebuffer is the one SFML picks for the default ContextSettings (no depth, stencil or
#   multisampling), and every context asked of GLX is the default one (no version, SFML's default profile, no flags).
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
