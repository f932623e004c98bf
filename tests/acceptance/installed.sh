#!/usr/bin/env bash
# The installed game as a player or a menu starts it: COMMAND in FOLDER, which holds no Assets/ of the check's own.
# It shows the welcome screen with its fonts, writes nothing and ends with status 0 when asked to close.
#
#   installed.sh COMMAND CLOSE_TOOL SOURCE_DIR SHOTS_DIR FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

runDir=$5
startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @
closeGame
expectOutput "" ""
echo "installed: '$game' in $runDir showed the welcome screen and closed when asked"
