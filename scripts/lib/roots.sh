# shellcheck shell=bash
# Debian roots made with mmdebstrap from the mirror the system already uses, kept as tarballs in the cache. A root is
# entered only through a mount namespace of its own: its /proc, /sys and /dev are mounted there, never on the
# machine's mount table, and go when the last process inside ends, so that deleting the root can reach no file of the
# machine's. mmdebstrap mounts them while it builds, so it runs in a namespace of its own too. Needs steps.sh and
# cache.sh.
#
#   rootTarball SUITE ARCHITECTURES PACKAGES
#                                       the path of a cached tarball of a Debian root of that suite, for those
#                                       architectures and with those packages (both comma-separated), made if it is
#                                       missing or a week old
#   rootUnpack TARBALL                  unpacks it into a throwaway folder and prints the folder's path
#   inRoot DIR COMMAND...               runs the command inside that root, with a clean environment but DISPLAY
#   rootRemove DIR                      deletes the root
#   installInRoot DIR DEB               installs a package file into the root with apt, and what it needs from the mirror
#   removeFromRoot DIR PACKAGE          removes the package with apt; fails if it stays installed

rootTarball() { # SUITE ARCHITECTURES PACKAGES
    local suite=$1 architectures=$2 packages=$3 tarball with=${3:+ with $3}
    # shellcheck disable=SC2154 # cache.sh's
    tarball=$cache/debian-$suite-$architectures${packages:+-$packages}.tar
    # A long list of packages is named by its hash
    if [ ${#packages} -gt 100 ]; then
        tarball=$cache/debian-$suite-$architectures-$(sha256sum <<<"$packages" | cut -c 1-16).tar
        with=" with $(tr , '\n' <<<"$packages" | wc -l) packages"
    fi
    if [ ! -f "$tarball" ] || [ -n "$(find "$tarball" -mtime +6)" ]; then
        aptInstallFor make-root
        findDebianMirror
        mkdir -p "$cache"
        # shellcheck disable=SC2154 # set by findDebianMirror
        step "making a Debian $suite root for $architectures$with into $tarball" \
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

# It resolves names as this machine does.
rootUnpack() { # TARBALL
    local dir
    aptInstallFor enter-root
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
