#!/usr/bin/env bash
# The checks' own helpers, each against something that never happens: every one that waits or gives up must end its
# check with a failure that names what never happened, and never let it pass. Each case is a short check of its own,
# on checks.sh with waits of 2 seconds; a case that does not end in 60 seconds has not given up. What a case needs
# before it (a window, a first frame) is waited for as long as a check waits, since a loaded machine may take more
# than 2 seconds to show it.
#
#   giving-up.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR FRAME_HOOK
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# case | the check's lines, after checks.sh ($5 is the frame hook) | its exit status | what it must say
cases=$(
    cat <<'EOF'
the one wait|await "the impossible" false|1|FAIL: never saw the impossible in 2 seconds
no window|printf '#!/bin/sh\nexec sleep 600\n' >"$work/no-window"; chmod +x "$work/no-window"; game=$work/no-window; startDisplay; startGame; waitForWindow|1|FAIL: never saw a window titled 'Kovi Jump' in 2 seconds
a game gone before its window|game=/bin/false; startDisplay; startGame; waitForWindow|1|FAIL: the game ended before its window showed
a screen never drawn|waitSeconds=50; useFixtureArt 50; startDisplay; startGame; waitForWindow; waitSeconds=2; waitFor never "the obstacle on the welcome screen" pixels has @ 230 30 30|1|FAIL: never saw the obstacle on the welcome screen (
a game that stopped drawing|waitSeconds=50 stallSeconds=2; useFixtureArt 50; useFrameHook "$5"; startDisplay; startGame; waitForWindow; drawn() { [ "$(frames)" -gt 0 ]; }; await "a first frame" drawn; kill -STOP "$gamePid"; waitFor never "the obstacle on the welcome screen" pixels has @ 230 30 30|1|FAIL: the game stopped drawing: no new frame in 2 seconds
a game that never stops for a frame|waitSeconds=50; useFixtureArt 50; startDisplay; startGame; waitForWindow; waitSeconds=2; holdFrames|1|FAIL: never saw the game stop after a frame in 2 seconds
a game that does not end when asked|waitSeconds=50; useFixtureArt 50; startDisplay; startGame; waitForWindow; waitSeconds=2; kill -STOP "$gamePid"; closeGame|1|FAIL: never saw the game end after the close request in 2 seconds
the close tool without a display|unset DISPLAY; "$closeTool" "$title"|2|close-window: cannot open the display
the close tool with no such window|startDisplay; "$closeTool" "$title"|3|close-window: no window is titled 'Kovi Jump'
EOF
)

problems=""
n=0
while IFS='|' read -r what lines want message; do
    n=$((n + 1))
    status=0
    # The case's lines are code; the helpers' path reaches them as a value, which no folder name can turn into code
    # shellcheck disable=SC2016 # expanded by the case's shell
    KOVI_CHECKS=$here/checks.sh KOVI_WAIT_SECONDS=2 timeout 60 "$BASH" -c 'source "$KOVI_CHECKS"; '"$lines" "case $n" \
        "$game" "$closeTool" "$source" "$shots/$n" "$5" >"$work/$n.out" 2>"$work/$n.err" || status=$?
    if [ "$status" -eq 124 ]; then
        problems+=$'\n'"$what: did not give up in 60 seconds"
    elif [ "$status" -ne "$want" ]; then
        problems+=$'\n'"$what: exit status $status, not $want"
    elif ! grep -qF -- "$message" "$work/$n.err"; then
        problems+=$'\n'"$what: it did not say '$message'"
    else
        echo "$what: $(grep -m 1 -F -- "$message" "$work/$n.err")"
        continue
    fi
    problems+=$'\n'"$(sed 's/^/    /' "$work/$n.out" "$work/$n.err" | head -n 20)"
done <<<"$cases"
[ -z "$problems" ] || fail "a helper did not give up as it should:$problems"
echo "giving up: each of the $n helpers ended its check, saying what never happened"
