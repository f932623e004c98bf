#!/usr/bin/env bash
# Starts a command of the Debian root in KOVI_ARM64_ROOT as that system starts it, in the current folder, which is
# inside the root. This machine has no binfmt_misc handler for arm64 programs, and gets none: the handler that
# hands them to the root's own qemu-aarch64 is registered in a user namespace of the command's own (Linux 6.7 and
# later give each one its binfmt_misc), so that a launcher that execs the arm64 game runs as it is.
#
#   KOVI_ARM64_ROOT=DIR in-root.sh COMMAND [ARGS...]
set -euo pipefail
dir=${KOVI_ARM64_ROOT:?in-root.sh: KOVI_ARM64_ROOT names the root, as scripts/test-arm64 sets it}
case $PWD/ in
"$dir"/*) inside=${PWD#"$dir"} inside=${inside:-/} ;;
*)
    echo "in-root.sh: $PWD is not inside $dir" >&2
    exit 2
    ;;
esac
# The ELF header of a 64-bit little-endian AArch64 program, and the bits of it that tell one
magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
# The emulator is opened as it is registered (flag F), so the kernel finds it from inside the root as well. /proc
# and /dev are bound into the root in the namespace's own mount table, which goes when the command ends.
# shellcheck disable=SC2016 # expanded by the inner shells
exec unshare --user --map-root-user --mount --propagation private -- bash -c '
    set -e
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    printf ":kovi-aarch64:M::%s:%s:%s:F" "$1" "$2" "$3/usr/bin/qemu-aarch64" >/proc/sys/fs/binfmt_misc/register
    mount --rbind /proc "$3/proc"
    mount --rbind /dev "$3/dev"
    exec chroot "$3" /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$4" "${@:5}"
' in-root "$magic" "$mask" "$dir" "$inside" "$@"
