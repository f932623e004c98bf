#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests want it: in the prefix that scripts/test-windows made for the run,
# with Wine's own diagnostics off (they would mix with the program's standard error), no menu entries written into
# the user's home, and no offer to install Mono or Gecko. Mesa, which draws for Wine's OpenGL, keeps no shader cache
# in the home either, which also keeps the program's end short: on a busy machine Wine was seen to kill test
# programs that were slow to end after passing.
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine.sh: no WINEPREFIX; scripts/test-windows makes one for the tests" >&2; exit 2; }
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=" MESA_SHADER_CACHE_DISABLE=true
exec wine "$@"
