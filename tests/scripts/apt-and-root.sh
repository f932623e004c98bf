#!/usr/bin/env bash
# aptInstall as users meet it, with stand-ins for apt-get, sudo and id: another apt holding a lock for a while is
# waited for, said once, and the install then done; one that holds it past the bound fails saying so; apt's other
# failures fail at once. A user who is not root is told in one line which packages are missing and how to install
# them; sudo is never asked for a password without a terminal or by a user it would refuse, and that line ends the
# run with status 1.
#
#   apt-and-root.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"

# Each stand-in logs its calls; apt-get answers as its case file says, a line a call (the last again and again):
# "ok", "list" or "dpkg" (that lock held by another apt), "broken"
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/bash
echo "apt-get $*" >>"$WORK/calls"
n=$(grep -c '^apt-get' "$WORK/calls")
answer=$(sed -n "${n}p" "$WORK/answers")
[ -n "$answer" ] || answer=$(tail -n 1 "$WORK/answers")
case $answer in
ok) echo "Reading package lists... Done" ;;
list) echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
    echo "E: Unable to lock directory /var/lib/apt/lists/"; exit 100 ;;
dpkg) echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 77 (unattended-upgr)"
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
    exit 100 ;;
broken) echo "E: Unable to locate package kovi-absent-one"; exit 100 ;;
esac
STANDIN
# sudo: "none" (not installed), "free" (no password), "password" (one is needed; "password at a terminal" runs the
# case on one), "refused" (not a sudoer)
cat >"$work/bin/sudo" <<'STANDIN'
#!/bin/bash
echo "sudo $*" >>"$WORK/calls"
case $(cat "$WORK/sudo"):$1 in
free:-n) [ "$2" = true ] ;;
free:*) exec "$@" ;;
password*:-n) echo "sudo: a password is required" >&2; exit 1 ;;
password*:-v) echo "[sudo] password for player:" >&2; echo prompted >>"$WORK/calls" ;;
password*:*) exec "$@" ;;
refused:-n) [ "$2" = true ] && { echo "sudo: a password is required" >&2; exit 1; }
    echo "Sorry, user player may not run sudo on vm." >&2; exit 1 ;;
*) echo "[sudo] password for player:" >&2; echo prompted >>"$WORK/calls"; exit 1 ;;
esac
STANDIN
# shellcheck disable=SC2016 # the stand-in's own
printf '#!/bin/sh\n[ "$1" != -u ] && exec /usr/bin/id "$@"; cat "$WORK/uid"\n' >"$work/bin/id"
chmod +x "$work/bin"/*

# Every tool the steps use, but sudo where there is none
for tool in bash sh env grep sed tee mktemp rm mkdir cat head tail tr cut awk sleep flock dpkg-query dirname; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool" 2>/dev/null || true
done

# case | uid | sudo | apt-get's answers | exit status | the line that must be said once | what must not happen
missing="kovi-absent-one kovi-absent-two"
needs="Kovi Jump needs these Debian packages: $missing; install them with: sudo apt-get install $missing"
waiting="waiting for another apt to finish, for up to 10 s:"
lists="process 4242 (apt-get) holds /var/lib/apt/lists/lock"
dpkg="process 77 (unattended-upgr) holds /var/lib/dpkg/lock-frontend"
cases=$(
    cat <<'CASES'
root, apt free|0|none|ok|0|installing kovi-absent-one kovi-absent-two (|waiting
root, the lists' lock held three times|0|none|list list list ok|0|WAITING LISTS|
dpkg's lock, then the lists'|0|none|ok dpkg list ok|0|WAITING DPKG|
root, the lock held past the bound|0|none|list|1|gave up waiting for another apt after 10 s: LISTS still|
root, apt failing otherwise|0|none|broken|100|E: Unable to locate package kovi-absent-one|waiting
a user with sudo without a password|1000|free|ok|0|installing kovi-absent-one kovi-absent-two (|needs these
a user with sudo, with a password and no terminal|1000|password|ok|1|NEEDS|prompted
sudo with a password, at a terminal|1000|password at a terminal|ok|0|NEEDS|
a user whom sudo refuses|1000|refused|ok|1|NEEDS|prompted
a user without sudo|1000|none|ok|1|NEEDS|apt-get update
CASES
)

setsid=$(command -v setsid) script=$(command -v script)
cat >"$work/case.sh" <<'CASE'
set -euo pipefail
root=$1 name=apt-test
source "$root/scripts/lib/steps.sh"
aptInstall bash kovi-absent-one kovi-absent-two
CASE
problems=""
n=0
while IFS='|' read -r what uid sudo answers want said unsaid; do
    n=$((n + 1))
    said=${said/NEEDS/$needs}
    said=${said/WAITING/$waiting}
    said=${said/LISTS/$lists}
    said=${said/DPKG/$dpkg}
    : >"$work/calls"
    echo "$uid" >"$work/uid"
    tr ' ' '\n' <<<"$answers" >"$work/answers"
    echo "$sudo" >"$work/sudo"
    bin=$work/bin
    if [ "$sudo" = none ]; then
        bin=$work/bin-$n
        cp -a "$work/bin" "$bin"
        rm "$bin/sudo"
    fi
    status=0
    # In a session of its own: no terminal that sudo could ask on, but the one `script` gives. A bound of 10 s: the
    # cases that wait retry three times half a second apart, which took over 3 s on two busy cores
    command=(bash "$work/case.sh" "$root")
    # shellcheck disable=SC2016 # expanded by script's shell
    [[ $sudo != *terminal ]] || command=("$script" -q -e -c 'exec bash "$CASE" "$ROOT"' /dev/null)
    WORK=$work CASE=$work/case.sh ROOT=$root PATH=$bin KOVI_LOGS=$work/logs aptWaitSeconds=10 \
        "$setsid" --wait "${command[@]}" </dev/null >"$work/$n.out" 2>&1 || status=$?
    if [[ $sudo == *terminal ]]; then
        tr -d '\r' <"$work/$n.out" >"$work/$n.tmp"
        mv "$work/$n.tmp" "$work/$n.out"
    fi
    if [[ $sudo == *terminal ]] && [ "$(grep -c prompted "$work/calls")" -ne 1 ]; then
        problems+=$'\n'"$what: sudo did not ask for the password once"
        continue
    fi
    out=$(cat "$work/$n.out" "$work/logs"/*.log 2>/dev/null || true)
    if [ $status -ne "$want" ]; then
        problems+=$'\n'"$what: exit status $status, not $want"$'\n'"${out}"
    elif [ "$(grep -c -F -- "$said" "$work/$n.out")" -ne 1 ]; then
        problems+=$'\n'"$what: it did not say once '$said'"$'\n'"    ${out//$'\n'/$'\n'    }"
    elif [ -n "$unsaid" ] && grep -q -F -- "$unsaid" "$work/$n.out" "$work/calls"; then
        problems+=$'\n'"$what: '$unsaid' happened"$'\n'"    ${out//$'\n'/$'\n'    }"
    else
        echo "$what: status $status; $(grep -F -- "$said" "$work/$n.out")"
    fi
    rm -rf "$work/logs"
done <<<"$cases"
if [ -n "$problems" ]; then
    echo "aptInstall did not wait, tell or stop as it should:$problems" >&2
    exit 1
fi
echo "apt and root: each of the $n cases waited, told and stopped as it should"
