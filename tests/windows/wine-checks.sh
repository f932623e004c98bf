# shellcheck shell=bash
# What the Windows checks ask of the Wine prefix, sourced by each after tests/acceptance/checks.sh: one way to run a
# Windows program with the prefix's server handled, the registry lines that name the game, the prefix's folders and
# paths, the game's entry in the list of installed programs, the installed game started as its shortcut does, and
# what an install and the whole prefix hold. Sets wine (the tests' way to run a Windows program) and drive (C:).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wine=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine.sh
drive=$WINEPREFIX/drive_c
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'

# The check's prefix keeps one server from its start to its end (in-wine.sh starts it), so a program starts in a
# tenth of a second, with Wine's services already up, and none meets a server going down. Wine writes the registry's
# files only as its server ends: what reads them ends it first, with nothing of the check's running, and starts it
# again (saveRegistry).
# shellcheck disable=SC2154 # waitSeconds is the checks' library's
saveRegistry() {
    wineserver -k
    timeout "$waitSeconds" wineserver -w || fail "the prefix's server was still there $waitSeconds seconds after -k"
    # It lives on in the background: with the caller's output, a pipe there would never end
    wineserver -p </dev/null >/dev/null 2>&1
}
# inWine PROGRAM [ARG...]: run and waited for, ending with its status
inWine() { "$wine" "$@"; }
# startInWine OUT ERR PROGRAM [ARG...]: in the background, its output in OUT and ERR; sets started, its process
# shellcheck disable=SC2034 # started is the caller's
startInWine() {
    ("$wine" "${@:3}" >"$1" 2>"$2") &
    started=$!
}
# endOfBoth PID PID: waits for two programs started at once; sets statuses, theirs in that order, and sorted, the two
# in ascending order ("0 82")
# shellcheck disable=SC2034 # statuses and sorted are the checks'
endOfBoth() {
    local pid status
    statuses=()
    for pid in "$@"; do
        status=0
        wait "$pid" || status=$?
        statuses+=("$status")
    done
    sorted=$(printf '%s\n' "${statuses[@]}" | sort -n | paste -s -d ' ')
}
# runLine LINE: a Windows command line as it stands, as a shortcut or the list of installed programs gives it (Wine
# would put an argument with spaces in quotes, and NSIS's /D= must have none), ending with the program's status
runLine() { inWine "$KOVI_WINDOW_READER" run "$1"; }

# Every registry line that names the game or its makers ("Kovi Jump developers"), without the keys' time stamps. The
# player's own folder is named after their login, which may say "kovi" too: that alone names nothing of the game's.
traces() {
    saveRegistry
    local profile line rest
    profile="\\\\users\\\\$(id -un)\\\\" # as the registry's files write it, each backslash doubled
    grep -h -i kovi "$WINEPREFIX"/*.reg | while IFS= read -r line; do
        rest=${line//"$profile"/}
        [[ ${rest,,} != *kovi* ]] || echo "$line"
    done | sed 's/\] [0-9]*$/]/' | sort || true
}
indent() { sed 's/^/    /'; }
# A question to reg or cmd, whose answer comes through a pipe in the OEM code page, 437 for the locale of wine-env.sh
ask() { inWine "$@" 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r'; }
windowsFolder() { ask cmd /c "echo %$1%"; }
# Paths between Linux and the prefix, without winepath, which is a program of its own: C: is the prefix's drive_c,
# and Z: the Linux root, in every prefix
unixPath() {
    case $1 in
    [Cc]:\\*)
        local rest=${1:3}
        echo "$drive/${rest//\\//}"
        ;;
    *) fail "unixPath: '$1' is not a path on C:" ;;
    esac
}
windowsPath() {
    local path
    path=$(readlink -m "$1")
    case $path in
    "$drive"/*) path=${path#"$drive"/} && echo "C:\\${path//\//\\}" ;;
    *) echo "Z:${path//\//\\}" ;;
    esac
}

# The entry: entryOf HIVE, every value as reg prints them, in one question; valueIn LISTING NAME, one of them as
# "TYPE DATA", or nothing; value HIVE NAME, its data; hasEntry HIVE (reg's answer to a missing key is a status)
entryOf() { ask reg query "$1\\$entry"; }
valueIn() { sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p" <<<"$1"; }
value() { valueIn "$(entryOf "$1")" "$2" | cut -d' ' -f2-; }
hasEntry() { inWine reg query "$1\\$entry" >/dev/null 2>&1; }

# shellcheck disable=SC2154 # work is the checks' library's
# startInstalled FOLDER: the installed game, started in FOLDER as its shortcut does, up to its window; its output in
# $work/stdout and $work/stderr, closed by closeGame
# shellcheck disable=SC2034 # gamePid is the checks' library's, which closeGame waits for
startInstalled() {
    (cd "$(unixPath "$1")" && exec "$wine" "$1\\kovi-jump.exe" >"$work/stdout" 2>"$work/stderr") &
    gamePid=$!
    waitForWindow
}
# installState FOLDER HIVE: what an install is, its folder's files and their bytes, the shortcuts, and its entry
installState() {
    [ ! -d "$(unixPath "$1")" ] || (cd "$(unixPath "$1")" && find . -type f -exec md5sum {} + | sort -k2)
    (cd "$drive" && find . -iname '*.lnk' -not -path './windows/*') | sort
    entryOf "$2"
}
# prefixState: the whole prefix as a player's machine, but Wine's own folder and the temporary ones: every folder,
# every file with its size and time (a file put back is the one that was there), and the registry lines of traces
prefixState() {
    (cd "$drive" && find . \( -path ./windows -o -ipath '*/temp' \) -prune -o -type f -printf 'f %s %T@ %P\n' -o \
        -printf '%y %P\n') | sort
    traces
}
