#!/usr/bin/env bash
# The cache's libraries are built again exactly when what they are made from or with changes, and a run after a run
# builds nothing: scripts/lib/cache.sh's builds and stamps, as build-windows, build-arm64 and setup call them, with
# stand-ins for the builders and the compilers, in a copy of the libraries and toolchain files that each case changes.
#
#   cached-build.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/fixture.sh"
name=cached-build
# Each compiler tells the version in its file
for compiler in c++ x86_64-w64-mingw32-g++-posix aarch64-linux-gnu-g++; do
    echo 12.2.0 >"$work/version-$compiler"
    printf '#!/bin/sh\ncat "%s"\n' "$work/version-$compiler" >"$work/bin/$compiler"
    chmod +x "$work/bin/$compiler"
done
# The cache in a folder whose name has a space and a letter beyond ASCII too
PATH=$work/bin:$PATH KOVI_CACHE="$work/cache ö" KOVI_LOGS=$work/logs CXX=c++
source "$root/scripts/lib/steps.sh"
source "$root/scripts/lib/cache.sh"
trap - ERR

# What a builder leaves: the folder, and its name in the list of what was built
standIn() {
    mkdir -p "${@: -1}"
    echo "${@: -1}" >>"$work/built"
}
buildSfml() { standIn "$@"; }
buildFreetype() { standIn "$@"; }
buildGoogletest() { standIn "$@"; }
makeSysroot() { standIn "$@"; }

# The scripts' calls, in their order; the names of the folders built, sorted
buildAll() {
    : >"$work/built"
    (
        cachedBuild sfml "SFML" buildSfml
        cachedBuild windowsFreetype "FreeType for Windows" buildFreetype
        cachedBuild windowsSfml "SFML for Windows" buildSfml -DCMAKE_TOOLCHAIN_FILE="$windowsToolchain"
        cachedBuild windowsGoogletest "GoogleTest for Windows" buildGoogletest
        cachedBuild arm64Sysroot "the arm64 libraries" makeSysroot
        cachedBuild arm64Sfml "SFML for arm64" buildSfml -DCMAKE_TOOLCHAIN_FILE="$arm64Toolchain"
    ) 2>"$work/steps"
    local folder key
    while read -r folder; do
        for key in "${!cacheFolders[@]}"; do
            [ "$folder" != "$(cacheFolder "$key")" ] || echo "$key"
        done
    done <"$work/built" | sort | paste -s -d ' '
}

# shellcheck disable=SC2034 # named in the cases
windows="windowsFreetype windowsGoogletest windowsSfml"
# case | the change, after the cases above | the folders built again
cases=$(
    cat <<'CASES'
an empty cache|:|arm64Sfml arm64Sysroot sfml windowsFreetype windowsGoogletest windowsSfml
the MinGW toolchain file|echo '# changed' >>"$root/cmake/MinGW-w64-x86_64.cmake"|$windows
another MinGW version|echo 12.3.0 >"$work/version-x86_64-w64-mingw32-g++-posix"|$windows
the arm64 toolchain file|echo '# changed' >>"$root/cmake/aarch64-linux-gnu.cmake"|arm64Sfml
another arm64 compiler version|echo 12.3.0 >"$work/version-aarch64-linux-gnu-g++"|arm64Sfml
another native compiler version|echo 12.3.0 >"$work/version-c++"|sfml
what the toolchain files read|echo '# changed' >>"$root/cmake/CacheFolder.cmake"|arm64Sfml $windows
another compiler of the same version|echo '# rebuilt' >>"$work/bin/x86_64-w64-mingw32-g++-posix"|$windows
another FreeType builder, and so its SFML|buildFreetype() { standIn "$@" && true; }|windowsFreetype windowsSfml
another sysroot, and so its SFML|sysrootPackages+=(libxkbcommon-dev)|arm64Sfml arm64Sysroot
other options of SFML|buildSfml() { : -DSFML_OPENGL_ES=ON; standIn "$@"; }|arm64Sfml sfml windowsSfml
FreeType cut short: built again alone|rm "$(cacheFolder windowsFreetype)/.complete"|windowsFreetype
another toolchain file's place, the same contents|mv "$root" "$root-moved" && ln -s "$root-moved" "$root"|
CASES
)

problems=""
n=0
while IFS='|' read -r what change want; do
    n=$((n + 1))
    eval "$change"
    want=$(eval "echo $want" | tr ' ' '\n' | grep . | sort | paste -s -d ' ' || true)
    got=$(buildAll)
    again=$(buildAll)
    if [ "$got" != "$want" ]; then
        problems+=$'\n'"$what: built '$got', not '$want'"$'\n'"$(sed 's/^/    /' "$work/steps")"
    elif [ -n "$again" ]; then
        problems+=$'\n'"$what: the run after it built '$again' again"
    else
        echo "$what: ${got:-nothing} built, then nothing"
    fi
done <<<"$cases"
[ -z "$problems" ] || fail "the cache's builds did not follow what they are made from:$problems"
echo "cached builds: each of the $n cases built what it changed, and a second run nothing"
