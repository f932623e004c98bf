# shellcheck shell=bash
# Steps, apt and the machine, for the scripts: sourced after they set `name` (the word their lines start with); sets
# `root`, the checkout's folder. A user sees one line a step, what it did and how long it took, and while a long one
# runs a line every ten seconds or so, with how far it is where its output tells; the step's whole output goes to a
# log of its own, whose end is shown, with its path, only when the step fails. KOVI_LOGS chooses the folder of the
# logs. Before anything else, checkout.sh refuses a checkout that the scripts cannot build in.
#
#   step DESCRIPTION COMMAND...         runs the command as a step; after it, stepLog names its log
#   suite DESCRIPTION CTEST_ARGS...     a ctest run as a step: its line gives ctest's count, and a failure shows
#                                       what the failing tests printed
#   say TEXT / fail TEXT                a line of the script's own; fail also ends the script
#   tell TEXT                           such a line from inside a step, whose own output goes to its log
#   holdLock FILE WHAT                  holds FILE's lock (flock) until the script ends or releaseLock FILE; while
#                                       another command holds it, waits in a step that says for WHAT
#   aptInstall PACKAGE...               installs those of the Debian packages that are missing, as a step; a user
#                                       who is not root is told first which and how, and stopped there without sudo
#   aptInstallFor PURPOSE...            aptInstall of the packages that scripts/lib/packages.txt names for them
#   packagesFor PURPOSE...              those packages, one a line
#   aptGet ARGS...                      apt-get as root, waiting up to aptWaitSeconds (600) for another apt's locks
#   findDebianMirror                    sets mirror to the Debian mirror of the system's apt sources
#   debianRelease                       the code name of the Debian release this machine runs (bookworm, trixie)
#   arm64OnDebian12Only                 ends the script, with success, unless this machine runs Debian 12
#   machineState                        what a run must leave as it found it, one line each
#   cmakeValue BUILD NAME               the value of a CMake cache entry of that build folder
#   commitTime                          the time of the checkout's commit, for SOURCE_DATE_EPOCH
#
# A failing command outside a step names its line.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
logs=${KOVI_LOGS:-$root/build-logs}

# The user's own standard error, which a step's commands reach through tell
exec {userErr}>&2
# shellcheck disable=SC2154 # set by the script that sources this
say() { printf '%s: %s\n' "$name" "$*" >&2; }
tell() { printf '%s: %s\n' "$name" "$*" >&"$userErr"; }
fail() {
    say "$*"
    exit 1
}

# shellcheck source=scripts/lib/checkout.sh
source "$root/scripts/lib/checkout.sh"

asRoot() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# What a failed step shows of its log: its end
showEnd() { tail -n 60 "$1"; }
# What a failed ctest run shows: everything but the lines of the tests that passed
showFailures() { grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$1" | tail -n 400; }

# How far a running step is, as its log tells: a build's last percentage ([ 45%]), else its last line
progressOf() { # LOG
    local percent last
    percent=$(grep -o '^\[ *[0-9]*%\]' "$1" 2>/dev/null | tail -n 1 | tr -dc '0-9')
    if [ -n "$percent" ]; then
        echo ", $percent% done"
    else
        last=$(tail -n 1 "$1" 2>/dev/null | tr -d '[:cntrl:]' | cut -c 1-100)
        echo "${last:+: $last}"
    fi
}
# The signs of life of a step that takes long: what it does once it has run 5 s, then how far it is every 10 s
heartbeat() { # WHAT LOG
    local sleeper="" pause=5 started=$SECONDS what=$1
    [ ${#what} -le 70 ] || what="${what:0:67}..."
    trap '[ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null; exit 0' TERM
    while :; do
        sleep $pause &
        sleeper=$!
        wait $sleeper
        if [ $pause = 5 ]; then
            say "$what: under way, its output going to $2"
        else
            say "$what: $((SECONDS - started)) s so far$(progressOf "$2")"
        fi
        pause=10
    done
}

stepLog=""
runStep() {
    local what=$1 show=$2 started=$EPOCHREALTIME status=0 slug seconds logFd beat
    shift 2
    slug=$(tr -cs '[:alnum:]' '-' <<<"${what,,}" | cut -c 1-60)
    mkdir -p "$logs"
    # The log is locked while its step runs: the same step of another command at the same time, or a command that
    # may not write the log (one run as root left), writes one of its own
    stepLog=$logs/$name-${slug%-}.log
    { exec {logFd}>>"$stepLog"; } 2>/dev/null || logFd=""
    if [ -z "$logFd" ] || ! flock -n "$logFd"; then
        [ -z "$logFd" ] || exec {logFd}>&-
        stepLog=$logs/$name-${slug%-}-$$.log
        exec {logFd}>>"$stepLog"
    fi
    : >"$stepLog"
    # In the background, so that `set -e` holds inside the command: it is switched off for anything run as the
    # left side of `||`. The command cannot set the script's variables for the same reason.
    "$@" </dev/null >&"$logFd" 2>&1 &
    local command=$!
    heartbeat "$what" "$stepLog" {logFd}>&- &
    beat=$!
    wait $command || status=$?
    kill $beat 2>/dev/null || true
    wait $beat 2>/dev/null || true
    exec {logFd}>&-
    seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    if [ $status -ne 0 ]; then
        say "$what: failed after $seconds s with status $status; from its log:"
        "$show" "$stepLog" | sed 's/^/    /' >&2
        say "the whole log: $stepLog"
        exit $status
    fi
    local summary=""
    [ "$show" != showFailures ] || summary=$(grep -m 1 -o '[0-9]*% tests passed.*' "$stepLog" || true)
    say "$what ($seconds s${summary:+: $summary})"
}

step() {
    local what=$1
    shift
    runStep "$what" showEnd "$@"
}

suite() {
    local what=$1
    shift
    runStep "$what" showFailures ctest --output-on-failure "$@"
}

# A lock that two commands may want at once: a build folder, a cache entry. The lock goes with the file descriptor,
# which a command started meanwhile inherits; the game itself is started without it.
declare -A lockFds=()
holdLock() { # FILE WHAT
    local fd
    mkdir -p "$(dirname "$1")"
    exec {fd}>>"$1"
    lockFds[$1]=$fd
    flock -n "$fd" && return 0
    say "waiting for $2"
    step "waiting for $2" flock "$fd"
}
releaseLock() { # FILE
    local fd=${lockFds[$1]}
    exec {fd}>&-
    unset "lockFds[$1]"
}

# apt takes its locks (the lists', the archives', dpkg's) without waiting, but for dpkg's, and that in silence; and
# another apt holds them for minutes when the daily update or PackageKit runs. So a command that could not get one
# runs again once it is free, and says once what it waits for; for ten minutes at most.
aptWaitSeconds=${aptWaitSeconds:-600}
aptGet() { # ARGS...
    local deadline=$((SECONDS + aptWaitSeconds)) status attempt holder told=no bound="$aptWaitSeconds s"
    [ $((aptWaitSeconds % 60)) -ne 0 ] || bound="$((aptWaitSeconds / 60)) minutes"
    attempt=$(mktemp)
    while :; do
        status=0
        asRoot env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 | tee "$attempt" || status=$?
        if [ $status -eq 0 ] || ! grep -q '^E: Could not get lock ' "$attempt"; then
            rm -f "$attempt"
            return $status
        fi
        holder=$(sed -n -E 's/^E: Could not get lock ([^ ]*)\. It is held by (process .*)$/\2 holds \1/p
            s/^E: Could not get lock ([^ ]*) - .*/something holds \1/p' "$attempt" | head -n 1)
        if [ $SECONDS -ge $deadline ]; then
            rm -f "$attempt"
            echo "gave up waiting for another apt after $bound: $holder still"
            return 1
        fi
        [ $told = yes ] || tell "waiting for another apt to finish, for up to $bound: $holder"
        told=yes
        echo "waiting: $holder"
        sleep 0.5
    done
}

aptUpdated=no
aptUpdate() {
    [ $aptUpdated = yes ] || step "reading the package lists" aptGet update
    aptUpdated=yes
}

# Root is needed to install packages, and nothing else: a user who is not root is told first which packages and
# how to install them, before sudo asks for a password; without sudo to use, that line is the end.
rootFor() { # PACKAGE...
    [ "$(id -u)" -ne 0 ] || return 0
    ! command -v sudo >/dev/null || ! sudo -n true 2>/dev/null || return 0
    say "Kovi Jump needs these Debian packages: $*; install them with: sudo apt-get install $*"
    # Only a user whom sudo lets in after a password, with a terminal to type it on
    command -v sudo >/dev/null && [[ $(LC_ALL=C sudo -n -v 2>&1) == *"password is required"* ]] &&
        { : </dev/tty; } 2>/dev/null || exit 1
    sudo -v || exit 1
}

aptInstall() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    rootFor "${missing[@]}"
    aptUpdate
    step "installing ${missing[*]}" aptGet install -y --no-install-recommends "${missing[@]}"
}
packagesFor() { # PURPOSE...
    local purpose
    for purpose in "$@"; do
        awk -v purpose="$purpose:" '
            /^[^ #]/ { on = $1 == purpose; found = found || on }
            on && !/^#/ { for (i = /^ / ? 1 : 2; i <= NF; i++) print $i }
            END { exit !found }' "$root/scripts/lib/packages.txt" ||
            fail "scripts/lib/packages.txt names no packages for '$purpose'"
    done
}
aptInstallFor() { # PURPOSE...
    local list names
    list=$(packagesFor "$@")
    mapfile -t names <<<"$list"
    aptInstall "${names[@]}"
}

# The mirror that the system's apt sources already use, for fetching Debian's own sources and making roots through
# private apt configurations. The indexes tell it only once apt has read them.
findDebianMirror() {
    local pass
    for pass in indexes update; do
        [ $pass = indexes ] || aptUpdate
        # shellcheck disable=SC2016 # apt's own placeholders
        mirror=$(apt-get indextargets --format '$(REPO_URI) $(ORIGIN) $(RELEASE)' 'Created-By: Packages' 2>/dev/null |
            awk '$2 == "Debian" && $3 !~ /-/ { print $1; exit }')
        [ -z "$mirror" ] || return 0
    done
    fail "no Debian mirror in the system's apt sources"
}

# The code name of the Debian release this machine runs, or nothing on another system
debianRelease() { (. /etc/os-release && [ "${ID:-}" = debian ] && echo "${VERSION_CODENAME:-}") || true; }

# The arm64 build is made and tested on Debian 12 only: its package is for the Debian 12 systems of a Raspberry Pi
# (and installs on later ones), its test root is Debian 12, and the suite's repeat in the Debian 13 root would add
# its emulated tests to CI's time a second time
arm64OnDebian12Only() {
    [ "$(debianRelease)" != bookworm ] || return 0
    say "not on Debian 12: the arm64 build is made and tested on Debian 12 only"
    exit 0
}

# The machine's dpkg architectures, its packages and the mounts below /tmp, whose changes tell a run that reached
# outside its own folders: one line each, told apart by their first word
machineState() {
    dpkg --print-foreign-architectures | sed 's/^/architecture /'
    # shellcheck disable=SC2016 # dpkg-query's own fields
    dpkg-query -W -f='package ${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n'
    findmnt -l -n -o TARGET | grep '^/tmp/' | sed 's/^/mount /' || true
}

# Read by CMake itself, which knows every type of entry (`cmake -L` lists no STATIC one, the project's version)
cmakeValue() { cmake -D "build=$1" -D "entry=$2" -P "$root/cmake/CacheValue.cmake"; }

# The commit's time, for SOURCE_DATE_EPOCH: every time stamp in a package is this one, so that the same commit always
# gives the same bytes
commitTime() { echo "${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"; }

trap 'say "failed at line $LINENO: $BASH_COMMAND"' ERR
