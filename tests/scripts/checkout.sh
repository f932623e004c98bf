#!/usr/bin/env bash
# Every README command refuses, within seconds and in one line, a checkout it cannot build in: a path with a
# character under which CMake cannot build, naming the character, and a folder it cannot write, naming the folder.
# Paths with every other kind of character pass. The commands are the real ones, in fixture checkouts that hold
# the scripts alone: a command that got past its checks would fail at once on what is missing.
#
#   checkout.sh SOURCE_DIR
set -euo pipefail
source=$1
# Each fixture checkout's own logs folder is the one checked, not one the suite's run chose
unset KOVI_LOGS
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# case | the checkout's folder, below the work folder | what the commands must say ("" for no refusal)
cases=$(
    cat <<'CASES'
a semicolon|games;old/kovi jump|has a ';', under which CMake cannot build: move the checkout
a double quote|the "best" games/kovi jump|has a '"', under which CMake cannot build: move the checkout
a backslash|games\new/kovi jump|has a '\', under which CMake cannot build: move the checkout
a hash|games #2/kovi jump|has a '#', under which CMake cannot build: move the checkout
spaces, quotes, brackets, & % $ and three scripts|Zoë's (neue) [Spiele] & 100% $HOME/Жар 遊戲 kovi|
CASES
)

problems=""
n=0
while IFS='|' read -r what folder want; do
    n=$((n + 1))
    checkout=$work/$n/$folder
    mkdir -p "$checkout"
    cp -r "$source/scripts" "$checkout/"
    if [ -z "$want" ]; then
        # The checks alone, as steps.sh runs them when a script sources it
        out=$(bash -c 'root=$1 name=check KOVI_LOGS=$1/logs && source "$1/scripts/lib/steps.sh" && echo passed' \
            checkout "$checkout" 2>&1) || true
        [ "$out" = passed ] || problems+=$'\n'"$what: refused: $out"
        [ "$out" != passed ] || echo "$what: passes"
        continue
    fi
    for command in run test bench release; do
        status=0
        out=$(timeout 20 "$checkout/scripts/$command" </dev/null 2>&1) || status=$?
        if [ $status -ne 1 ] || [ "$(wc -l <<<"$out")" -ne 1 ] || [[ $out != *"$want"* ]]; then
            problems+=$'\n'"$what: scripts/$command ended with status $status, saying:"$'\n'"$out"
        fi
    done
    echo "$what: refused by run, test, bench and release: $out"
done <<<"$cases"

# A checkout that cannot be written, and one whose logs' folder cannot: as root, by a user who is not its owner
unwritable="$work/unwritable/kovi jump"
mkdir -p "$unwritable/build-logs"
cp -r "$source/scripts" "$unwritable/"
chmod -R a+rX "$work"
asOther=()
[ "$(id -u)" -ne 0 ] || asOther=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for folder in "$unwritable" "$unwritable/build-logs"; do
    chmod -R a-w "$unwritable"
    [ "$folder" = "$unwritable" ] || chmod a+w "$unwritable"
    for command in run test bench release; do
        status=0
        out=$(timeout 20 "${asOther[@]}" "$unwritable/scripts/$command" </dev/null 2>&1) || status=$?
        if [ $status -ne 1 ] || [ "$(wc -l <<<"$out")" -ne 1 ] || [[ $out != *"$folder cannot be written"* ]]; then
            problems+=$'\n'"$folder, not writable: scripts/$command ended with status $status, saying:"$'\n'"$out"
        fi
    done
    echo "a folder that cannot be written: refused by run, test, bench and release: $out"
    chmod -R u+w,go-w "$unwritable"
done

if [ -n "$problems" ]; then
    echo "the checks of the checkout did not refuse, or pass, as they should:$problems" >&2
    exit 1
fi
echo "checkout checks: each of the $n paths and the 2 folders that cannot be written refused or passed as they should"
