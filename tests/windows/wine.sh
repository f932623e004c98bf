#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests want it: in the prefix that scripts/test-windows made for the run,
# with Wine's own diagnostics off (they would mix with the program's standard error), no menu entries written into
# the user's home, and no offer to install Mono or Gecko. Mesa, which draws for Wine's OpenGL, keeps no shader cache
# in the home either, which also keeps the program's end short: on a busy machine Wine was seen to kill test
# programs that were slow to end after passing.
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine.sh: no WINEPREFIX; scripts/test-windows makes one for the tests" >&2; exit 2; }
# Wine reads the Unix names of files, and the command line, in the locale's character set: without a UTF-8 locale a
# folder named "Spiele für Zoë" does not reach the program whole
export LC_ALL=C.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=" MESA_SHADER_CACHE_DISABLE=true
# The services that Wine starts beside the first program in a prefix inherit its standard error and live as long as
# the prefix's server. On a pipe, as ctest reads a test, the program would seem to end only when the server does:
# minutes later while other tests keep it busy, and a listing of cases would time out. So a pipe gets the program's
# errors through a file when it ends; anywhere else Wine takes this process's place, as the checks' launcher.
if [ -p /dev/stderr ]; then
    errors=$(mktemp)
    trap 'cat "$errors" >&2; rm -f "$errors"' EXIT
    wine "$@" 2>"$errors"
else
    exec wine "$@"
fi
