# shellcheck shell=bash
# What the scripts' own tests start from, sourced first with the real checkout as $1: a checkout of their own, in a
# work folder removed at the end, whose name has spaces and letters beyond ASCII, with a copy of the scripts'
# libraries and of the CMake files the cache reads, and a folder for stand-ins (work/bin). Sets source, work and root.
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/Kovi Jüмп checkout"
mkdir -p "$root/scripts" "$root/cmake" "$work/bin"
cp -r "$source/scripts/lib" "$root/scripts/"
cp "$source"/cmake/{CacheFolder.cmake,cache-folders.txt,MinGW-w64-x86_64.cmake,aarch64-linux-gnu.cmake} "$root/cmake/"
