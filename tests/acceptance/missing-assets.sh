#!/usr/bin/env bash
# Every asset missing, from an empty Assets/ (case empty) or with no Assets/ at all (case no-folder): one
# message for each in loading order, all on standard error without a newline, and a game that still runs,
# starts a run and closes normally.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

case ${5:-} in
empty) ;;
no-folder) rmdir "$work/run/Assets" ;;
*) fail "unknown case '${5:-}'" ;;
esac

messages="Error loading font 'Honk-Regular'Error loading font 'Roboto-Regular'"
for image in "${images[@]}"; do
    messages+="Error loading texture '$image.png'"
done

startDisplay
startGame
waitForWindow
waitFor welcome "a white welcome screen" pixels white @ "${aboveLines[@]}"
press Return
waitFor run "the run started" runShown @ "$shots/welcome.png"
release Return
# Without art and fonts nothing shows but white, bar the dot SFML draws for a line in an empty font
pixels white "$shots/run.png" 0 75 1200 325 || fail "something but white is drawn without assets"
closeGame
expectOutput "" "$messages"
echo "missing assets ($5): the thirteen messages, and the game ran and closed"
