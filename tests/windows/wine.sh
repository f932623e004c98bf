#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests want it: in the prefix that scripts/test-windows made for the run,
# in the environment of wine-env.sh, with the address space laid out the same every time (setarch -R). Randomized,
# about one start in two thousand finds the page Wine keeps for the shared user data taken and ends at once with
# status 1: "failed to map the shared user data: c0000018", a line that WINEDEBUG=-all keeps back.
set -euo pipefail
[ -n "${WINEPREFIX:-}" ] || { echo "wine.sh: no WINEPREFIX; scripts/test-windows makes one for the tests" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# The services and the desktop that Wine starts beside a program inherit its output and live as long as the prefix's
# server. Given a pipe, as $(...) or ctest give one, the reader would wait for the server's end, not the program's;
# so a pipe gets the program's output through files once it ends. Anywhere else Wine takes this process's place.
run=(setarch -R wine "$@")
if [ -p /dev/stdout ] || [ -p /dev/stderr ]; then
    output=$(mktemp -d)
    trap 'cat "$output/out"; cat "$output/err" >&2; rm -rf "$output"' EXIT
    "${run[@]}" >"$output/out" 2>"$output/err"
else
    exec "${run[@]}"
fi
