#!/usr/bin/env bash
# Two commands at once take turns: a cache entry is built once, by the first, while the second waits, says so and
# then finds it built; a build cut short (its command killed, with all its processes) is built again by the one that
# waited; two builds in one build folder run one after the other, never together. With scripts/lib's cachedBuild and
# holdLock, a stand-in build that goes on when the test lets it, and two commands started together.
#
#   two-at-once.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# One command: WHAT is "cache" (SFML into the cache) or "folder" (a build in build-play/). The stand-in build logs
# when it starts and ends; the first's goes on only once the test lets it (work/go), so that however slow the machine,
# the second meets it still building.
cat >"$work/command.sh" <<'COMMAND'
set -euo pipefail
root=$1 name=$2 what=$3 work=$4
source "$root/scripts/lib/steps.sh"
source "$root/scripts/lib/cache.sh"
standIn() {
    echo "start $name" >>"$work/builds"
    [ "$name" != first ] || until [ -e "$work/go" ]; do sleep 0.1; done
    [ $# -eq 0 ] || mkdir -p "$1"
    echo "end $name" >>"$work/builds"
}
buildSfml() { standIn "$@"; }
if [ "$what" = cache ]; then
    cachedBuild sfml "SFML" buildSfml
else
    holdLock "$root/build-play/.lock" "another command's build in build-play/"
    step "building in build-play/" standIn
    releaseLock "$root/build-play/.lock"
fi
COMMAND

# case | what | whether the first is killed mid-build | the builds, in order
cases=$(
    cat <<'CASES'
two commands want SFML at once|cache|no|start first,end first
the first killed as it builds SFML|cache|yes|start first,start second,end second
two commands build in one build folder|folder|no|start first,end first,start second,end second
CASES
)

problems=""
n=0
while IFS='|' read -r what kind kill want; do
    n=$((n + 1))
    : >"$work/builds"
    rm -rf "$work/cache" "$work/go"
    export KOVI_CACHE=$work/cache KOVI_LOGS=$work/logs-$n CXX=c++
    # Each in a process group of its own, as a command started from a shell is
    setsid bash "$work/command.sh" "$root" first "$kind" "$work" 2>"$work/first.err" &
    first=$!
    until grep -q '^start first' "$work/builds" || ! kill -0 $first 2>/dev/null; do sleep 0.1; done
    status=0
    bash "$work/command.sh" "$root" second "$kind" "$work" 2>"$work/second.err" &
    second=$!
    # Once the second waits for the first (or has ended without), the first is killed or let go on
    until grep -q '^second: waiting for another command' "$work/second.err" || ! kill -0 $second 2>/dev/null; do
        sleep 0.1
    done
    if [ "$kill" = yes ]; then
        kill -KILL -- -"$first" 2>/dev/null || kill -KILL "$first"
    else
        touch "$work/go"
    fi
    firstStatus=0
    { wait $first || firstStatus=$?; } 2>/dev/null
    wait $second || status=$?
    got=$(paste -s -d , "$work/builds")
    if [ "$got" != "$want" ]; then
        problems+=$'\n'"$what: the builds went '$got', not '$want'"
    elif [ $status -ne 0 ] || { [ "$kill" = no ] && [ $firstStatus -ne 0 ]; }; then
        problems+=$'\n'"$what: the commands ended with status $firstStatus and $status"$'\n'"$(cat "$work"/*.err)"
    elif ! grep -q '^second: waiting for another command' "$work/second.err"; then
        problems+=$'\n'"$what: the second did not say it waits"$'\n'"$(cat "$work/second.err")"
    elif [ "$kind" = cache ] && [ ! -f "$work/cache/sfml-2.6.2-static/.complete" ]; then
        problems+=$'\n'"$what: SFML is not stamped complete"
    else
        echo "$what: $got; $(head -n 1 "$work/second.err")"
    fi
done <<<"$cases"
if [ -n "$problems" ]; then
    echo "two commands at once did not take turns:$problems" >&2
    exit 1
fi
echo "two at once: in each of the $n cases the commands took turns, and the one that waited said so"
