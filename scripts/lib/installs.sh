# shellcheck shell=bash
# A Debian package installed where players are, played and removed: the one install-and-play check, which
# scripts/test-installs runs over Debian 12 and 13 for amd64 and arm64. Needs steps.sh, cache.sh and roots.sh, and
# `root` and `closeTool` (the release preset's close tool, which runs on this machine); sets installRoot while a root
# is there, for the caller's cleanup to remove.
#
#   installAndPlay SUITE VERSION DEB SHOTS
#       a throwaway root of that suite (with arm64 as a foreign architecture and qemu-aarch64 for an arm64 package),
#       the package installed with apt and what it needs from the mirror; every library the game needs is there; its
#       Roboto is a file of a package; its command, with the PATH Debian gives a player and far from any Assets
#       folder, shows the 1200 by 400 welcome screen with nothing on standard error, plays a run and quits when closed;
#       for amd64 the desktop entry's command in the entry's folder, as a menu starts it, does the same but the run;
#       then the package removed, leaving no program behind. One line says what was seen.

installRoot=""
program=usr/libexec/kovi-jump/kovi-jump

installAndPlay() { # SUITE VERSION DEB SHOTS
    local suite=$1 version=$2 deb=$3 shots=$4 architecture tarball wait=20 how="" what menu=""
    architecture=$(dpkg-deb --field "$deb" Architecture)
    if [ "$architecture" = amd64 ]; then
        tarball=$(rootTarball "$suite" amd64 "")
    else
        # Every frame is drawn by Mesa's software rasteriser, itself emulated
        tarball=$(rootTarball "$suite" "amd64,$architecture" qemu-user) wait=150 how=", under qemu-aarch64"
    fi
    installRoot=$(rootUnpack "$tarball")
    what="$(basename "$deb") in Debian $version ($suite)"
    step "installing $what with apt" installInRoot "$installRoot" "$deb"
    step "$what: the libraries the game needs are there" librariesThere "$architecture"
    # shellcheck disable=SC2016 # expanded by the root's shell
    step "$what: its Roboto is a file of a package" inRoot "$installRoot" sh -c \
        'font=$(readlink -e "$0") && dpkg -S "$font"' /usr/share/games/kovi-jump/Assets/Roboto-Regular.ttf

    mkdir "$installRoot/tmp/elsewhere"
    step "$what$how: its command, the welcome screen, a run played, closed when asked" \
        playInRoot "$wait" "$shots/command" "$installRoot/tmp/elsewhere" kovi-jump play
    # The entry is the same file in both packages (test-arm64 compares them), and its command the same launcher
    if [ "$architecture" = amd64 ]; then
        menu=$(menuEntry "$installRoot/usr/share/applications/kovi-jump.desktop") ||
            fail "the desktop entry is not one that a menu starts the game from"
        local command=${menu%%$'\n'*} folder=${menu#*$'\n'}
        step "$what: the desktop entry's '$command' in $folder, the welcome screen, closed when asked" \
            playInRoot "$wait" "$shots/menu" "$installRoot$folder" "$command"
    fi

    step "removing kovi-jump from the Debian $version root" removeFromRoot "$installRoot" kovi-jump
    [ ! -e "$installRoot/$program" ] || fail "/$program is left behind in the Debian $version root"
    [ ! -e "$installRoot/usr/games/kovi-jump" ] || fail "the Debian $version root still has /usr/games/kovi-jump"
    rootRemove "$installRoot"
    installRoot=""
    say "released $(basename "$deb") on Debian $version $architecture$how: installed with apt, its libraries and" \
        "Roboto there, 'kovi-jump' showed its 1200x400 welcome screen with nothing on standard error, played a run" \
        "(ENTER, SPACE), closed${menu:+, started from its menu entry too}, removed"
}

# ldd runs the program's own loader, which an amd64 root has only for amd64 programs; an arm64 one needs the arm64
# libraries the game links
librariesThere() { # ARCHITECTURE
    if [ "$1" = amd64 ]; then
        ! inRoot "$installRoot" ldd "/$program" | grep 'not found' || { echo "the game misses libraries"; return 1; }
        return 0
    fi
    local installed library
    # shellcheck disable=SC2016 # dpkg-query's own fields
    installed=$(inRoot "$installRoot" dpkg-query -W -f='${Package}:${Architecture} ${Version}\n')
    for library in libc6 libx11-6 libgl1 libgl1-mesa-dri libfreetype6; do
        grep -q -x "$library:$1 .*" <<<"$installed" || { echo "the root has no $library:$1"; return 1; }
    done
}

# COMMAND in FOLDER of the root, judged from outside by the checks of the real program on an X server of their own
playInRoot() { # WAIT SHOTS FOLDER COMMAND [play]
    # shellcheck disable=SC2154 # the caller's
    env KOVI_ROOT="$installRoot" KOVI_LAUNCHER="$root/scripts/lib/in-root.sh" KOVI_WAIT_SECONDS="$1" \
        bash "$root/scripts/lib/installed.sh" "$4" "$closeTool" "$root" "$2" "$3" ${5:+"$5"}
}

# The menu's way to start it: the entry's command and folder, read as a menu reads them. The entry takes no files, so
# it has no field codes; the README promises it under Games.
menuEntry() { # FILE
    /usr/bin/python3 - "$1" <<'PYTHON'
import shlex
import sys

from xdg.DesktopEntry import DesktopEntry

entry = DesktopEntry(sys.argv[1])
if "Game" not in entry.getCategories():
    sys.exit(f"the desktop entry's categories are {entry.getCategories()}, without Game")
if len(shlex.split(entry.getExec())) != 1:
    sys.exit(f"the desktop entry's command is '{entry.getExec()}', not the launcher alone")
print(entry.getExec())
print(entry.getPath())
PYTHON
}
