# shellcheck shell=bash
# Sourced by the scripts, after they set `name` (the word their lines start with) and `root`. A user sees one
# line a step, what it did and how long it took; the step's whole output goes to a log of its own, whose end is
# shown, with its path, only when the step fails.
#
#   step DESCRIPTION COMMAND...         runs the command as a step
#   suite DESCRIPTION CTEST_ARGS...     a ctest run as a step: its line gives ctest's count, and a failure shows
#                                       what the failing tests printed
#   say TEXT / fail TEXT                a line of the script's own; fail also ends the script
#   aptInstall PACKAGE...               installs those of the Debian packages that are missing, as a step
#   debianRelease                       the code name of the Debian release this machine runs (bookworm, trixie)
#   arm64OnDebian12Only                 ends the script, with success, unless this machine runs Debian 12
#   fetchDebianSource DIR MIRROR SUITE PACKAGE TARBALL SHA256
#                                       downloads a Debian source package into DIR and checks its tarball
#   sfmlBuilt PREFIX ARGS... / buildSfml PREFIX MIRROR ARGS...
#                                       whether SFML 2.6.2 is built static in PREFIX with those CMake arguments
#                                       (a toolchain file, say); builds it there
#   startXvfb DIR                       a virtual X server of its own, its files in DIR; sets and exports DISPLAY,
#                                       sets xvfbPid. A root's programs reach it too, through its abstract socket.
#   commitTime                          the time of the checkout's commit, for SOURCE_DATE_EPOCH
#   debPackage BUILD                    the Debian package of that build folder, into BUILD/package/
#   lintianCheck DEB                    lintian on the package: no error or warning but the one the project answers for
#   rootTarball SUITE ARCHITECTURES PACKAGES
#                                       the path of a cached tarball of a Debian root of that suite, for those
#                                       architectures and with those packages (both comma-separated), made if it is
#                                       missing or a week old
#   rootUnpack TARBALL                  unpacks it into a throwaway folder and prints the folder's path
#   inRoot DIR COMMAND...               runs the command inside that root, with a clean environment but DISPLAY
#   rootRemove DIR                      deletes the root
#   installInRoot DIR DEB               installs a package file into the root with apt, and what it needs from the mirror
#   removeFromRoot DIR PACKAGE          removes the package with apt; fails if it stays installed
#
# A failing command outside a step names its line.
# After a step, stepLog names its log. KOVI_LOGS chooses the folder of the logs; KOVI_CACHE that of what is built
# or fetched once and reused (SFML, the Windows libraries, the arm64 sysroot, the roots' tarballs), where CMake looks
# for them too.

logs=${KOVI_LOGS:-$root/build-logs}
# shellcheck disable=SC2034 # read by the scripts that source this
cache=${KOVI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kovi-jump}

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

# Sets mirror to the Debian mirror that the system's apt sources already use, for fetching Debian's own sources
# through a private apt configuration. The indexes tell it only once apt has read them.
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

# SFML 2.6.2, as Debian 13 ships it: the original tarball of its source package, for the builds made from source
sfmlTarball=libsfml_2.6.2+dfsg.orig.tar.xz
sfmlSha256=291e4629d0bcb18dfdf5ba5abf9240afdb31c15496d5078e2c7f540311855b68

# A Debian source package from the mirror the system already uses, through a private apt configuration that
# leaves the system's own untouched. Only the original tarball is pinned: the archive replaces the Debian
# revision (and its patches) with each security update.
fetchDebianSource() { # DIR MIRROR SUITE PACKAGE TARBALL SHA256
    local dir=$1 mirror=$2 suite=$3 package=$4 tarball=$5 sha256=$6
    mkdir -p "$dir/apt-$suite/lists/partial" "$dir/apt-$suite/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
        >"$dir/apt-$suite/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$dir/apt-$suite/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$dir/apt-$suite/lists" -o "Dir::Cache=$dir/apt-$suite/cache")
    apt-get "${opts[@]}" update
    (cd "$dir" && apt-get "${opts[@]}" source --download-only "$package/$suite") || true
    [ -f "$dir/$tarball" ] || { echo "could not download $tarball"; exit 1; }
    echo "$sha256  $dir/$tarball" | sha256sum --check || { echo "$tarball has the wrong checksum"; exit 1; }
}

# SFML 2.6.2 static, from that tarball, with the dependencies of the system it is built for: this machine's, or
# those of a toolchain file's find root (the Windows build's FreeType). Its stamp says what it was built from and
# with, so that a change of either builds it again; a path inside the checkout counts without the checkout's own
# folder, so that clones in folders of other names share the build.
sfmlStamp() { echo "sfml $sfmlSha256 ${*//"$root/"/}"; }
sfmlBuilt() { # PREFIX ARGS...
    local prefix=$1
    shift
    [ "$(cat "$prefix/.complete" 2>/dev/null || true)" = "$(sfmlStamp "$@")" ]
}
buildSfml() { # PREFIX MIRROR ARGS...
    local prefix=$1 mirror=$2 work
    shift 2
    work=$(mktemp -d)
    fetchDebianSource "$work" "$mirror" trixie libsfml "$sfmlTarball" "$sfmlSha256"
    tar -xJf "$work/$sfmlTarball" -C "$work"
    # Debian strips the bundled stb_image and Vulkan headers; its own packages provide them, copied into a folder
    # of their own: /usr/include itself on a cross build's include path would mix this machine's C headers in
    mkdir "$work/include"
    cp -r /usr/include/stb /usr/include/vulkan /usr/include/vk_video "$work/include/"
    local include=$work/include
    cmake -S "$work/SFML-2.6.2" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_AUDIO=OFF -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
        -DSFML_BUILD_DOC=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_CXX_FLAGS="-isystem $include -isystem $include/stb -isystem $include/vulkan" "$@"
    cmake --build "$work/build" --parallel "$(nproc)"
    rm -rf "$prefix"
    cmake --install "$work/build"
    # SFML names Windows' GL library as Windows spells it; MinGW-w64's is libopengl32.a, and Linux tells case apart
    sed -i 's/"OpenGL32"/"opengl32"/' "$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
    # The first comment of each glad header, which names the generator of SFML's OpenGL loader, for the notices
    local header
    mkdir -p "$prefix/share/doc/SFML/glad"
    for header in "$work"/SFML-2.6.2/extlibs/headers/glad/include/glad/*.h; do
        sed -n '1,/\*\//p' "$header" >"$prefix/share/doc/SFML/glad/$(basename "$header" .h).txt"
    done
    sfmlStamp "$@" >"$prefix/.complete"
    rm -rf "$work"
}

# -displayfd picks a free display number and tells it once the server takes clients. The server does not reset
# when its last client leaves: a program connecting in that moment would fail.
startXvfb() { # DIR
    local dir=$1 waited=0
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfbPid=$!
    until [ -s "$dir/display" ]; do
        kill -0 "$xvfbPid" 2>/dev/null || { cat "$dir/xvfb.log" >&2; fail "Xvfb did not start"; }
        [ $waited -lt 100 ] || fail "Xvfb did not start in 10 seconds"
        sleep 0.1
        waited=$((waited + 1))
    done
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
}

# The commit's time, for SOURCE_DATE_EPOCH: every time stamp in a package is this one, so that the same commit always
# gives the same bytes
commitTime() { echo "${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"; }

debPackage() { # BUILD
    rm -f "$1"/package/kovi-jump_*.deb
    SOURCE_DATE_EPOCH=$(commitTime) cpack --config "$1/CPackConfig.cmake" -G DEB -B "$1/package"
}

# lintian's errors and warnings, as tag lines. The project has no address to put in the Maintainer field, so a package
# built without one (KOVI_PACKAGE_MAINTAINER) has the one finding that says so. lintian leaves a file of its ELF
# cache (mldbm-elf-*) behind in the temporary folder, so it is given one of its own.
lintianCheck() { # DEB
    local deb=$1 report findings scratch status=0
    scratch=$(mktemp -d)
    report=$(TMPDIR=$scratch lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1) || status=$?
    rm -rf "$scratch"
    [ $status -eq 0 ] || { echo "$report"; return 1; }
    echo "$report"
    findings=$(grep -E '^[EW]: ' <<<"$report" || true)
    if [[ $(dpkg-deb --field "$deb" Maintainer) != *@* ]]; then
        findings=$(grep -v '^E: kovi-jump: malformed-contact Maintainer ' <<<"$findings" || true)
    fi
    [ -z "$findings" ] || { printf "lintian's findings:\n%s\n" "$findings"; return 1; }
}

# Roots made with mmdebstrap from the mirror the system already uses. A root is entered only through a mount
# namespace of its own: its /proc, /sys and /dev are mounted there, never on the machine's mount table, and go when
# the last process inside ends, so that deleting the root can reach no file of the machine's. mmdebstrap mounts them
# while it builds, so it runs in a namespace of its own too.
rootTarball() { # SUITE ARCHITECTURES PACKAGES
    local suite=$1 architectures=$2 packages=$3 tarball
    tarball=$cache/debian-$suite-$architectures${packages:+-$packages}.tar
    if [ ! -f "$tarball" ] || [ -n "$(find "$tarball" -mtime +6)" ]; then
        aptInstall mmdebstrap
        findDebianMirror
        mkdir -p "$cache"
        step "making a Debian $suite root for $architectures${packages:+ with $packages} into $tarball" \
            makeRootTarball "$tarball" "$suite" "$architectures" "$packages" "$mirror"
    fi
    echo "$tarball"
}

# Each root is thrown away after its run, so dpkg need not wait for the disk
makeRootTarball() { # TARBALL SUITE ARCHITECTURES PACKAGES MIRROR
    local new
    new=$(mktemp "$1.XXXXXX")
    unshare --mount --propagation private mmdebstrap --variant=apt --architectures="$3" ${4:+"--include=$4"} \
        --format=tar --dpkgopt=force-unsafe-io "$2" "$new" "deb $5 $2 main" "deb $5 $2-updates main" ||
        { rm -f "$new"; return 1; }
    mv "$new" "$1"
}

# It resolves names as this machine does. What enters it and deletes it comes with mount and util-linux, which a
# minimal system may lack.
rootUnpack() { # TARBALL
    local dir
    aptInstall mount util-linux
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kovi-root.XXXXXX")
    chmod 755 "$dir"
    tar -xf "$1" -C "$dir" --numeric-owner || { rm -rf --one-file-system "$dir"; return 1; }
    cp --remove-destination /etc/resolv.conf "$dir/etc/resolv.conf"
    echo "$dir"
}

# The root is a mount of its own in the namespace, so that a root inside it can make its own namespace private in
# turn. Its own process namespace too: whatever the command leaves running ends with it, and all of it ends when the
# shell that called this one does.
inRoot() { # DIR COMMAND...
    local dir=$1
    shift
    # shellcheck disable=SC2016 # expanded by the inner shell
    setpriv --pdeathsig KILL unshare --mount --propagation private --pid --kill-child -- sh -c '
        mount --bind "$0" "$0" && mount -t proc proc "$0/proc" && mount --rbind /sys "$0/sys" &&
        mount --rbind /dev "$0/dev" &&
        exec chroot "$0" "$@"' "$dir" env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin ${DISPLAY:+"DISPLAY=$DISPLAY"} "$@"
}

# Nothing is mounted below a root on this machine's table; were something, it is left alone, and so is the root
rootRemove() { # DIR
    local mounted
    mounted=$(findmnt -rno TARGET | grep -F "$1/" || true)
    [ -z "$mounted" ] || fail "$1 is left in place, for something is mounted below it: $mounted"
    rm -rf --one-file-system "$1"
}

installInRoot() { # DIR DEB
    cp "$2" "$1/tmp/"
    inRoot "$1" apt-get update
    inRoot "$1" apt-get install -y --no-install-recommends "/tmp/$(basename "$2")"
}
removeFromRoot() { # DIR PACKAGE
    local status
    inRoot "$1" apt-get remove -y "$2"
    # shellcheck disable=SC2016 # dpkg-query's own field
    status=$(inRoot "$1" dpkg-query -W -f='${Status}' "$2" 2>/dev/null || true)
    [ "$status" != "install ok installed" ] || fail "$2 is still installed in the root"
}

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

trap 'say "failed at line $LINENO: $BASH_COMMAND"' ERR
