# shellcheck shell=bash
# Steps, apt and the machine, for the scripts: sourced after they set `name` (the word their lines start with) and
# `root`. A user sees one line a step, what it did and how long it took; the step's whole output goes to a log of its
# own, whose end is shown, with its path, only when the step fails. KOVI_LOGS chooses the folder of the logs.
#
#   step DESCRIPTION COMMAND...         runs the command as a step; after it, stepLog names its log
#   suite DESCRIPTION CTEST_ARGS...     a ctest run as a step: its line gives ctest's count, and a failure shows
#                                       what the failing tests printed
#   say TEXT / fail TEXT                a line of the script's own; fail also ends the script
#   aptInstall PACKAGE...               installs those of the Debian packages that are missing, as a step
#   findDebianMirror                    sets mirror to the Debian mirror of the system's apt sources
#   debianRelease                       the code name of the Debian release this machine runs (bookworm, trixie)
#   arm64OnDebian12Only                 ends the script, with success, unless this machine runs Debian 12
#   machineState                        what a run must leave as it found it, one line each
#   cmakeValue BUILD NAME               the value of a CMake cache entry of that build folder
#   commitTime                          the time of the checkout's commit, for SOURCE_DATE_EPOCH
#
# A failing command outside a step names its line.

logs=${KOVI_LOGS:-$root/build-logs}

# shellcheck disable=SC2154 # set by the script that sources this
say() { printf '%s: %s\n' "$name" "$*" >&2; }
fail() {
    say "$*"
    exit 1
}

asRoot() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# What a failed step shows of its log: its end
showEnd() { tail -n 60 "$1"; }
# What a failed ctest run shows: everything but the lines of the tests that passed
showFailures() { grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$1" | tail -n 400; }

stepLog=""
runStep() {
    local what=$1 show=$2 started=$EPOCHREALTIME status=0 slug seconds
    shift 2
    slug=$(tr -cs '[:alnum:]' '-' <<<"${what,,}" | cut -c 1-60)
    mkdir -p "$logs"
    stepLog=$logs/$name-${slug%-}.log
    # In the background, so that `set -e` holds inside the command: it is switched off for anything run as the
    # left side of `||`. The command cannot set the script's variables for the same reason.
    "$@" </dev/null >"$stepLog" 2>&1 &
    wait $! || status=$?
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

# Another apt-get may hold the lock for a while; wait for it rather than fail
apt=(apt-get -o DPkg::Lock::Timeout=600)

aptUpdated=no
aptUpdate() {
    [ $aptUpdated = yes ] || step "reading the package lists" asRoot "${apt[@]}" update
    aptUpdated=yes
}

aptInstall() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    aptUpdate
    step "installing ${missing[*]}" asRoot env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y \
        --no-install-recommends "${missing[@]}"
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
