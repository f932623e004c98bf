#!/usr/bin/env bash
# Without an X server to reach the game says so in one line and exits with status 1, not with a crash.
set -euo pipefail
game=$1
launcher=()
[ -z "${KOVI_LAUNCHER:-}" ] || launcher=("$KOVI_LAUNCHER")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number that no server serves
unserved=$(for n in $(seq 900 999); do [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; break; }; done)
expected="Kovi Jump cannot open a window: no display (is DISPLAY set?)"
status=0
for display in unset "" ":$unserved" "not a display name"; do
    rm -rf "$work/run" && mkdir -p "$work/run"
    code=0
    setting=("DISPLAY=$display")
    [ "$display" != unset ] || setting=(-u DISPLAY)
    # A crash leaves its core in the run folder, as large as this user may have one (a hard limit stands)
    (cd "$work/run" && ulimit -c hard && exec env "${setting[@]}" timeout 20 "${launcher[@]}" "$game") \
        >"$work/out" 2>"$work/err" || code=$?
    problem=""
    # 134 is SFML's abort when it finds no display: the game did not ask for one first
    if [ $code -eq 134 ]; then
        problem+=" the game aborted (status 134) instead of saying it has no display;"
    elif [ $code -ne 1 ]; then
        problem+=" status $code, not 1;"
    fi
    [ ! -s "$work/out" ] || problem+=" standard output '$(cat "$work/out")';"
    [ "$(cat "$work/err")" = "$expected" ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
        problem+=" standard error '$(cat "$work/err")';"
    [ -z "$(ls -A "$work/run")" ] || problem+=" left $(ls -A "$work/run");"
    if [ -n "$problem" ]; then
        echo "FAIL: DISPLAY $display:$problem" >&2
        status=1
    fi
done
[ $status -ne 0 ] || echo "no display: one line and status 1, for every way of having none"
exit $status
