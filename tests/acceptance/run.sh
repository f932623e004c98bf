#!/usr/bin/env bash
# A run on plain fixture images: ENTER shows the scene and the score line, a held SPACE takes the hero off the
# ground line and back, passed obstacles change the score line. The obstacles are too low to hit, so the run
# lasts as long as the check needs. A close request during the run ends the program normally.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

heroAt() { pixels has "$1" 20 40 "$2" "${@:3}"; } # SHOT POSE_BLUE X Y W H
standing=220

useFixtureArt 50
startRun
start=$shots/start.png
pixels dark "$start" "${scoreLine[@]}" || fail "no score line around (600, 67)"
pixels nodark "$start" "${screenLines[@]}" || fail "the welcome lines are still there"
heroAt "$start" $standing "${standingHero[@]}" || fail "the hero does not stand at x 150 on the ground line"
# On a busy machine the first shot may come as the obstacle has just gone back to the right edge, out of sight
waitFor obstacle "an obstacle on the ground line" pixels has @ 230 30 30 "${groundRows[@]}"

press space
waitFor jump "the hero off the ground" inTheAir @
release space
waitFor landed "the hero back on the ground" heroAt @ $standing "${standingHero[@]}"

waitFor scored "the score line change as an obstacle passes" pixels differ "$start" @ "${sky[@]}"
pixels dark "$shots/scored.png" "${scoreLine[@]}" || fail "no score line after the first obstacle"

closeGame
expectOutput "" ""
echo "run: scene, score line, jump and score seen"
