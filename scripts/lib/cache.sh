# shellcheck shell=bash
# The libraries built once from Debian's pinned sources, and the cache that keeps them and the roots' tarballs:
# KOVI_CACHE, else kovi-jump in the user's cache folder, where CMake finds them too (cmake/CacheFolder.cmake). Its
# folders are named in cmake/cache-folders.txt alone. Needs steps.sh.
#
#   cacheFolder NAME                    the path of a folder of the cache
#   cachedBuild NAME WHAT COMMAND...    unless the folder's stamp is the one of what it would be built from and with
#                                       now, a step that runs COMMAND... FOLDER and stamps the folder; under a lock
#   cachedBuilt NAME COMMAND            whether it is
#   buildSfml ARGS... PREFIX            SFML 2.6.2 static, ARGS going to its CMake (a toolchain file, say)
#   buildFreetype / buildGoogletest PREFIX, makeSysroot DIR
#                                       FreeType and GoogleTest for Windows; the arm64 libraries, unpacked
#   asRootAgain [NAME=VALUE...] -- ARG...
#                                       unless root already, the script again as root through sudo with those
#                                       arguments, keeping this user's cache, logs and the variables named

cache=${KOVI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kovi-jump}
declare -A cacheFolders=()
# shellcheck disable=SC2154 # set by the script that sources this
while IFS='=' read -r key folder; do
    [[ ! $key =~ ^[A-Za-z0-9]+$ ]] || cacheFolders[$key]=$folder
done <"$root/cmake/cache-folders.txt"
cacheFolder() {
    [ -n "${cacheFolders[$1]:-}" ] || fail "no cache folder $1 in cmake/cache-folders.txt"
    echo "$cache/${cacheFolders[$1]}"
}
asRootAgain() {
    [ "$(id -u)" -ne 0 ] || return 0
    local variables=()
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    # shellcheck disable=SC2154 # steps.sh's
    exec sudo KOVI_CACHE="$cache" KOVI_LOGS="$logs" "${variables[@]}" "$0" "$@"
}

# SFML 2.6.2, as Debian 13 ships it: the original tarball of its source package
sfmlTarball=libsfml_2.6.2+dfsg.orig.tar.xz
sfmlSha256=291e4629d0bcb18dfdf5ba5abf9240afdb31c15496d5078e2c7f540311855b68
# Debian 12's FreeType, for Windows
freetypeTarball=freetype_2.12.1+dfsg.orig.tar.xz
freetypeSha256=7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1
# The arm64 libraries that the game, its tests and benchmarks link, with their headers, and Mesa's drivers, which
# draw for the game under the emulator
sysrootPackages=(libc6-dev libstdc++-12-dev libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libudev-dev
    libgl-dev libfreetype-dev libvulkan-dev libgtest-dev libgmock-dev libbenchmark-dev libgl1-mesa-dri)

# A compiler's version, and its driver's bytes: a Debian update of the compiler that keeps the version number
# changes those. Before the set-up has installed it, there is none.
compilerStamp() { # COMPILER
    local path
    path=$(command -v "$1") || { echo "no $1"; return 0; }
    echo "$1 $("$path" -dumpfullversion)"
    sha256sum <"$(readlink -f "$path")"
}
# A cross build's toolchain: its file, and what that file reads, by their contents (the checkout's folder is no part
# of it, so that clones in folders of other names share the builds), and its compiler
toolchainStamp() { # FILE COMPILER
    cat "$1" "$root/cmake/CacheFolder.cmake" "$root/cmake/cache-folders.txt"
    compilerStamp "$2"
}
windowsToolchain=$root/cmake/MinGW-w64-x86_64.cmake
arm64Toolchain=$root/cmake/aarch64-linux-gnu.cmake

# What each library is built from and with, but the code of its builder, which cachedBuild adds: the one list of
# what each depends on. A build that another is made with counts by its stamp.
libraryStamp() { # NAME
    case $1 in
    sfml) echo "$sfmlSha256" && compilerStamp "${CXX:-c++}" ;;
    windowsFreetype)
        echo "$freetypeSha256" && toolchainStamp "$windowsToolchain" x86_64-w64-mingw32-g++-posix
        declare -f crossCmake
        ;;
    windowsSfml)
        echo "$sfmlSha256" && toolchainStamp "$windowsToolchain" x86_64-w64-mingw32-g++-posix
        cat "$(cacheFolder windowsFreetype)/.complete" 2>/dev/null || true
        ;;
    windowsGoogletest)
        dpkg-query -W -f='googletest ${Version}\n' googletest 2>/dev/null || true
        toolchainStamp "$windowsToolchain" x86_64-w64-mingw32-g++-posix
        declare -f crossCmake
        ;;
    arm64Sysroot) echo "bookworm arm64 ${sysrootPackages[*]}" ;;
    arm64Sfml)
        echo "$sfmlSha256" && toolchainStamp "$arm64Toolchain" aarch64-linux-gnu-g++
        cat "$(cacheFolder arm64Sysroot)/.complete" 2>/dev/null || true
        ;;
    *) fail "no library $1 in the cache" ;;
    esac
}
cachedStamp() { # NAME COMMAND
    { libraryStamp "$1" && declare -f "$2" fetchDebianSource; } | sha256sum | cut -d ' ' -f 1
}
cachedBuilt() { # NAME COMMAND
    [ "$(cat "$(cacheFolder "$1")/.complete" 2>/dev/null || true)" = "$(cachedStamp "$1" "$2")" ]
}
# One command at a time builds a folder, under its lock in the cache's locks/; another that wants it meanwhile waits,
# then finds it built
cachedBuild() { # NAME WHAT COMMAND...
    local folder stamp lock
    folder=$(cacheFolder "$1")
    stamp=$(cachedStamp "$1" "$3")
    [ "$(cat "$folder/.complete" 2>/dev/null || true)" != "$stamp" ] || return 0
    lock=$cache/locks/$1.lock
    holdLock "$lock" "another command's build of $2 into $folder"
    [ "$(cat "$folder/.complete" 2>/dev/null || true)" = "$stamp" ] ||
        step "building $2 into $folder" buildInto "$folder" "$stamp" "${@:3}"
    releaseLock "$lock"
}
# The stamp goes last, so that a build cut short is made again
buildInto() { # FOLDER STAMP COMMAND...
    rm -rf --one-file-system "$1"
    mkdir -p "$(dirname "$1")"
    "${@:3}" "$1"
    echo "$2" >"$1/.complete"
}

# A Debian source package from the mirror the system already uses, through a private apt configuration that
# leaves the system's own untouched. Only the original tarball is pinned: the archive replaces the Debian
# revision (and its patches) with each security update.
fetchDebianSource() { # DIR SUITE PACKAGE TARBALL SHA256
    local dir=$1 suite=$2 package=$3 tarball=$4 sha256=$5
    findDebianMirror
    mkdir -p "$dir/apt-$suite/lists/partial" "$dir/apt-$suite/cache/archives/partial"
    # shellcheck disable=SC2154 # set by findDebianMirror
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
        >"$dir/apt-$suite/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$dir/apt-$suite/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$dir/apt-$suite/lists" -o "Dir::Cache=$dir/apt-$suite/cache")
    apt-get "${opts[@]}" update
    (cd "$dir" && apt-get "${opts[@]}" source --download-only "$package/$suite") || true
    [ -f "$dir/$tarball" ] || { echo "could not download $tarball"; exit 1; }
    echo "$sha256  $dir/$tarball" | sha256sum --check || { echo "$tarball has the wrong checksum"; exit 1; }
}

# SFML 2.6.2 static, with the dependencies of the system it is built for: this machine's, or those of a toolchain
# file's find root (the Windows build's FreeType)
buildSfml() { # ARGS... PREFIX
    local prefix=${*: -1} work
    set -- "${@:1:$#-1}"
    work=$(mktemp -d)
    fetchDebianSource "$work" trixie libsfml "$sfmlTarball" "$sfmlSha256"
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
    cmake --install "$work/build"
    # SFML names Windows' GL library as Windows spells it; MinGW-w64's is libopengl32.a, and Linux tells case apart
    sed -i 's/"OpenGL32"/"opengl32"/' "$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
    # The first comment of each glad header, which names the generator of SFML's OpenGL loader, for the notices
    local header
    mkdir -p "$prefix/share/doc/SFML/glad"
    for header in "$work"/SFML-2.6.2/extlibs/headers/glad/include/glad/*.h; do
        sed -n '1,/\*\//p' "$header" >"$prefix/share/doc/SFML/glad/$(basename "$header" .h).txt"
    done
    rm -rf "$work"
}

crossCmake() { # SOURCE BUILD PREFIX ARGS...
    local source=$1 binary=$2 prefix=$3
    shift 3
    cmake -S "$source" -B "$binary" -DCMAKE_TOOLCHAIN_FILE="$windowsToolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$binary" --parallel "$(nproc)"
    cmake --install "$binary"
}

buildFreetype() { # PREFIX
    local prefix=$1 work dsc
    work=$(mktemp -d)
    fetchDebianSource "$work" bookworm freetype "$freetypeTarball" "$freetypeSha256"
    # dpkg-source applies Debian's patches, its security fixes among them; a .dsc that did not come along
    # leaves the plain tarball
    dsc=$(find "$work" -maxdepth 1 -name 'freetype_*.dsc' | head -n 1)
    if [ -n "$dsc" ]; then
        (cd "$work" && dpkg-source -x "$dsc" freetype)
    else
        mkdir "$work/freetype" && tar -xJf "$work/$freetypeTarball" -C "$work/freetype" --strip-components 1
    fi
    crossCmake "$work/freetype" "$work/build" "$prefix" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_PNG=TRUE \
        -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE -DFT_DISABLE_BZIP2=TRUE
    # The licence files the Windows packages' notices are made from
    mkdir -p "$prefix/share/doc/freetype"
    (cd "$work/freetype" && cp --parents LICENSE.TXT docs/FTL.TXT src/bdf/README src/pcf/README src/base/fthash.c \
        src/gzip/zlib.h include/freetype/freetype.h "$prefix/share/doc/freetype/")
    rm -rf "$work"
}

buildGoogletest() { # PREFIX
    local work
    work=$(mktemp -d)
    crossCmake /usr/src/googletest "$work/build" "$1" -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
    rm -rf "$work"
}

# Unpacked, not installed, so nothing of theirs runs here. dpkg-shlibdeps reads the symbols and shlibs of the
# libraries in a folder from its DEBIAN/, as it does for a package being built: CPack's scan of the arm64 executable
# finds them there.
makeSysroot() { # DIR
    local dir=$1 deb file link
    findDebianMirror
    # In a mount namespace of its own, so that nothing it might mount shows on the machine's mount table: that takes
    # root, and for a user with sudo the folder is the user's again after
    asRoot unshare --mount --propagation private -- mmdebstrap --variant=extract --architectures=arm64 \
        --include="$(IFS=, && echo "${sysrootPackages[*]}")" --skip=cleanup/apt/cache \
        --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr bookworm "$dir" \
        "deb $mirror bookworm main" "deb $mirror bookworm-updates main"
    [ "$(id -u)" -eq 0 ] || sudo chown -R "$(id -u):$(id -g)" "$dir"
    mkdir "$dir/DEBIAN"
    for deb in "$dir"/var/cache/apt/archives/*.deb; do
        rm -rf "$dir/control"
        dpkg-deb --control "$deb" "$dir/control"
        for file in symbols shlibs; do
            [ ! -f "$dir/control/$file" ] || cat "$dir/control/$file" >>"$dir/DEBIAN/$file"
        done
    done
    # The emulated programs see the machine's own /dev, not the nodes made for a chroot
    rm -rf --one-file-system "$dir/control" "$dir"/var/cache/apt/archives/*.deb "${dir:?}/dev"
    # An absolute link would lead the cross linker and the emulator out of the sysroot, to this machine's own files
    while IFS= read -r -d '' link; do
        ln -sfnr "$dir$(readlink "$link")" "$link"
    done < <(find "$dir" -type l -lname '/*' -print0)
}
