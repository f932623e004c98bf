#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests want it: in the prefix that scripts/test-windows made for the run,
# with Wine's own diagnostics off (they would mix with the program's standard error), no menu entries written into
# the user's home, and no offer to install Mono or Gecko
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine.sh: no WINEPREFIX; scripts/test-windows makes one for the tests" >&2; exit 2; }
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
exec wine "$@"
