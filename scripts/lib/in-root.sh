#!/usr/bin/env bash
# Starts a command of the Debian root in KOVI_ROOT as that system starts it, in the current folder, which is inside
# the root: a launcher for the checks of an installed game (KOVI_LAUNCHER). It sees the X server of the check, which
# runs outside the root.
#
# This machine has no binfmt_misc handler for arm64 programs, and gets none: for a root that holds qemu-aarch64, the
# handler that hands them to it is registered in a user namespace of the command's own (Linux 6.7 and later give
# each one its binfmt_misc), so that a launcher that execs the arm64 game runs as it is.
#
#   KOVI_ROOT=DIR in-root.sh COMMAND [ARGS...]
set -euo pipefail
dir=${KOVI_ROOT:?in-root.sh: KOVI_ROOT names the root}
case $PWD/ in
"$dir"/*) inside=${PWD#"$dir"} inside=${inside:-/} ;;
*)
    echo "in-root.sh: $PWD is not inside $dir" >&2
    exit 2
    ;;
esac
emulator=/usr/bin/qemu-aarch64
if [ -x "$dir$emulator" ] && [ -z "${KOVI_ROOT_HANDLER:-}" ]; then
    # The ELF header of a 64-bit little-endian AArch64 program, and the bits of it that tell one. The emulator is
    # opened as it is registered (flag F), so the kernel finds it from inside the root as well.
    magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
    mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    # shellcheck disable=SC2016 # expanded by the inner shell
    exec unshare --user --map-root-user --mount --propagation private -- env KOVI_ROOT_HANDLER=1 bash -c '
        set -e
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
        printf ":kovi-aarch64:M::%s:%s:%s:F" "$1" "$2" "$3" >/proc/sys/fs/binfmt_misc/register
        exec "$0" "${@:4}"' "$0" "$magic" "$mask" "$dir$emulator" "$@"
fi
# inRoot alone: a launcher writes nothing of the checkout, which the user namespace above may not let it write (the
# files of a user who ran the suite through sudo are a stranger's there), so the scripts' checks of it are not made
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/lib/roots.sh"
# With the PATH that Debian's /etc/profile gives a player (one who is not root), in which the games' folder is, so
# that the game's command is found as a player finds it
# shellcheck disable=SC2016 # expanded by the inner shell
inRoot "$dir" env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games sh -c 'cd "$0" && exec "$@"' \
    "$inside" "$@"
