#!/usr/bin/env bash
# The arm64 package holds what the amd64 one holds, file for file: the same paths, kinds, modes, owners and link
# targets; the same bytes in every file but the game's executable, which is an x86-64 program in one and an AArch64
# program in the other; the same control files and fields but the architecture, and the installed size and the
# executable's checksum, which follow from the executable.
#
#   same-contents.sh AMD64_DEB ARM64_DEB
set -euo pipefail
declare -A debs=([amd64]=$1 [arm64]=$2)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
problem() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# What tar says of each member but its size and time: kind and mode, owner, path and link target
listing() { dpkg-deb --fsys-tarfile "$1" | tar -tv --numeric-owner | awk '{ $3 = $4 = $5 = ""; print }' | sort -k 3; }
for arch in amd64 arm64; do
    deb=${debs[$arch]}
    listing "$deb" >"$work/$arch.list"
    dpkg-deb --extract "$deb" "$work/$arch"
    dpkg-deb --control "$deb" "$work/$arch.control"
    [ "$(dpkg-deb --field "$deb" Architecture)" = $arch ] || problem "$deb is not for $arch"
done
diff "$work/amd64.list" "$work/arm64.list" || problem "the packages do not hold the same files (amd64 <, arm64 >)"

differing=()
while IFS= read -r -d '' file; do
    cmp -s "$work/amd64/$file" "$work/arm64/$file" || differing+=("${file#./}")
done < <(cd "$work/amd64" && find . -type f -print0 | sort -z)
machine() { readelf --file-header "$1" 2>/dev/null | sed -n 's/^ *Machine: *//p'; }
if [ ${#differing[@]} -ne 1 ]; then
    problem "${#differing[@]} files differ, not the executable alone: ${differing[*]}"
else
    executable=${differing[0]}
    if [ "$(machine "$work/amd64/$executable")" != "Advanced Micro Devices X86-64" ] ||
        [ "$(machine "$work/arm64/$executable")" != AArch64 ]; then
        problem "$executable, the one file that differs, is not the game built for each machine"
    fi
fi

members() { find "$1" -mindepth 1 -printf '%P %m\n' | sort; }
diff <(members "$work/amd64.control") <(members "$work/arm64.control") ||
    problem "the control archives hold different files (amd64 <, arm64 >)"
fields() { grep -v -E '^(Architecture|Installed-Size):' "$1/control"; }
diff <(fields "$work/amd64.control") <(fields "$work/arm64.control") ||
    problem "the control fields differ (amd64 <, arm64 >)"
sums() { grep -v -F "  ${executable:-}" "$1/md5sums"; }
diff <(sums "$work/amd64.control") <(sums "$work/arm64.control") || problem "the checksums differ (amd64 <, arm64 >)"

[ $failures -eq 0 ] || exit 1
echo "same contents: $(wc -l <"$work/arm64.list") members, the same bytes but $executable, the same control fields"
