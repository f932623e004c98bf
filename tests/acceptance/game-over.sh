#!/usr/bin/env bash
# A run on plain fixture images with nobody jumping: the first obstacle hits the hero within a few seconds, the
# game-over lines show over the frozen scene, ENTER and SPACE do nothing, R starts a new run with score 0.
# A close request on the game-over screen ends the program normally.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cursed=120 # the fixture's blue for the pose of a run that set no new best
standing=220

useFixtureArt 250
startRun
start=$shots/start.png

waitFor over "the game-over lines" gameOverShown @
over=$shots/over.png
pixels has "$over" 20 40 $cursed "${standingHero[@]}" || fail "the hero does not show its cursed pose"
pixels dark "$over" "${scoreLine[@]}" || fail "no score line over the game-over screen"
sleep 1
shot over-later
pixels same "$over" "$shots/over-later.png" || fail "the scene moved after the collision"

tap Return
tap space
shot after-enter-and-space
pixels same "$over" "$shots/after-enter-and-space.png" || fail "ENTER or SPACE changed the game-over screen"

# The next collision is only a second or two away, so each claim about the new run waits for its own shot
press r
waitFor restarted "the game-over lines gone after R" pixels nodark @ "${screenLines[@]}"
release r
restarted=$shots/restarted.png
pixels same "$start" "$restarted" "${sky[@]}" || fail "the score line of the new run differs from the first run's"
pixels has "$restarted" 20 40 $standing "${standingHero[@]}" || fail "the hero does not stand again"
waitFor moving "the new run's scene moving" pixels differ "$restarted" @ "${scene[@]}"

waitFor over-again "the second run's game-over lines" gameOverShown @
closeGame
expectOutput "" ""
echo "game over: collision, frozen scene, keys, restart seen"
