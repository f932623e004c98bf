#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests want it: in the prefix that scripts/test-windows made for the run,
# in the environment of wine-env.sh, with the address space laid out the same every time (setarch -R). Randomized,
# about one start in two thousand finds the page Wine keeps for the shared user data taken and ends at once with
# status 1: "failed to map the shared user data: c0000018", a line that WINEDEBUG=-all keeps back.
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine.sh: no WINEPREFIX; scripts/test-windows makes one for the tests" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# The services that Wine starts beside the first program in a prefix inherit its standard error and live as long as
# the prefix's server. On a pipe, as ctest reads a test, the program would seem to end only when the server does:
# minutes later while other tests keep it busy, and a listing of cases would time out. So a pipe gets the program's
# errors through a file when it ends; anywhere else Wine takes this process's place, as the checks' launcher.
run=(setarch -R wine "$@")
if [ -p /dev/stderr ]; then
    errors=$(mktemp)
    trap 'cat "$errors" >&2; rm -f "$errors"' EXIT
    "${run[@]}" 2>"$errors"
else
    exec "${run[@]}"
fi
