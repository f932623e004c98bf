#!/usr/bin/env bash
# startXvfb, against servers that never take clients: one that never tells its display and one that ends at once
# must each end the script with a failure that says so, within its bounded wait; and a real server started with
# options of the caller's has those in place of -noreset.
#
#   x-server.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# case | the stand-in Xvfb's body ("real" for the real one) | the options | its exit status | what it must say
cases=$(
    cat <<'CASES'
a server that never tells its display|exec sleep 600||1|never saw Xvfb take clients in 10 seconds
a server that ends at once|echo cannot open the screen >&2; exit 1||1|Xvfb ended as it started
the default options|real||0|-noreset
the caller's options|real|-audit 2|0|-audit 2
CASES
)

problems=""
n=0
while IFS='|' read -r what body options want message; do
    n=$((n + 1))
    mkdir "$work/$n" "$work/$n/bin"
    if [ "$body" != real ]; then
        printf '#!/bin/sh\n%s\n' "$body" >"$work/$n/bin/Xvfb"
        chmod +x "$work/$n/bin/Xvfb"
    fi
    status=0
    # shellcheck disable=SC2016 # expanded by the inner shell
    PATH=$work/$n/bin:$PATH timeout 60 bash -c '
        set -euo pipefail
        root=$1 name=x-server
        source "$root/scripts/lib/steps.sh"
        source "$root/scripts/lib/await.sh"
        source "$root/scripts/lib/xserver.sh"
        trap "kill \$xvfbPid 2>/dev/null || true" EXIT
        # shellcheck disable=SC2086 # the options are words
        startXvfb "$2" $3
        tr "\0" " " </proc/$xvfbPid/cmdline >&2' x-server "$source" "$work/$n" "$options" 2>"$work/$n.err" || status=$?
    if [ "$status" -ne "$want" ]; then
        problems+=$'\n'"$what: exit status $status, not $want"$'\n'"$(sed 's/^/    /' "$work/$n.err")"
    elif ! grep -qF -- "$message" "$work/$n.err"; then
        problems+=$'\n'"$what: it did not say '$message'"$'\n'"$(sed 's/^/    /' "$work/$n.err")"
    elif [ "$options" ] && grep -qF -- -noreset "$work/$n.err"; then
        problems+=$'\n'"$what: the server has -noreset still"
    else
        echo "$what: $(tail -n 1 "$work/$n.err")"
    fi
done <<<"$cases"
if [ -n "$problems" ]; then
    echo "startXvfb did not start or give up as it should:$problems" >&2
    exit 1
fi
echo "startXvfb: each of the $n servers started, or the script gave up saying why"
