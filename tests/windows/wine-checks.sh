# shellcheck shell=bash
# What the Windows checks ask of the Wine prefix, sourced by each after tests/acceptance/checks.sh: the registry lines
# that name the game, the prefix's folders, and the values of the game's entry in the list of installed programs.
# Sets wine (the tests' way to run a Windows program) and drive (the prefix's C:).
wine=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine.sh
# shellcheck disable=SC2034 # for the checks that source this
drive=$WINEPREFIX/drive_c
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kovi Jump'
# Wine reads command lines and the Unix names of files in the locale's character set: a folder named "Spiele für
# Zoë" reaches Windows whole only from a UTF-8 one
export LC_ALL=C.UTF-8

# Every registry line that names the game or its makers ("Kovi Jump developers"), without the keys' time stamps
traces() { cat "$WINEPREFIX"/*.reg | grep -i -E 'kovi' | sed 's/\] [0-9]*$/]/' | sort || true; }
# Wine's reg and cmd now and then print nothing on a busy machine, as a program does that starts while the prefix's
# server goes down: a question that must have an answer is asked up to three times. They write to a pipe in the OEM
# code page, 437 for the locale above.
ask() {
    local answer
    for _ in 1 2 3; do
        answer=$("$wine" "$@" 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r') || true
        [ -z "$answer" ] || { echo "$answer"; return 0; }
        sleep 1
    done
}
windowsFolder() { ask cmd /c "echo %$1%"; }
# unixPath PATH: where a path on the prefix's C: is on Linux, the prefix's drive_c, without asking Wine: winepath is a
# program of its own, which on a busy machine has printed nothing, and a check of a file at "" can pass by mistake
unixPath() {
    case $1 in
    [Cc]:\\*)
        local rest=${1:3}
        echo "$drive/${rest//\\//}"
        ;;
    *) fail "unixPath: '$1' is not a path on C:" ;;
    esac
}
# entryOf HIVE: every value of the entry, as reg prints them, in one question
entryOf() { ask reg query "$1\\$entry"; }
# valueIn LISTING NAME: a value of such a listing as "TYPE DATA", or nothing without one
valueIn() { sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p" <<<"$1"; }
# entryValue HIVE NAME: a value of the entry, asked for alone
entryValue() { valueIn "$(ask reg query "$1\\$entry" /v "$2")" "$2"; }
# value HIVE NAME: its data alone
value() { entryValue "$1" "$2" | cut -d' ' -f2-; }
# hasEntry HIVE: whether there is an entry under HIVE (reg's answer to a missing key is a status, not silence)
hasEntry() { "$wine" reg query "$1\\$entry" >/dev/null 2>&1; }
windowsPath() { "$wine" winepath -w "$1" | tr -d '\r'; }
# Debian's wineserver ends the moment the last program of its prefix does, and a program that starts as it goes down
# loses it ("wine client error:0: recvmsg: Connection reset by peer"): a program that no running one keeps the server
# up for is started once the last one's server is gone
# shellcheck disable=SC2154 # waitSeconds is the checks' library's
serverGone() {
    timeout "$waitSeconds" wineserver -w ||
        fail "the prefix's server was still there $waitSeconds seconds after its last program"
}
# runLine LINE: a Windows command line as it stands, waited for, ending with the program's status. Wine would put an
# argument with spaces in quotes, and NSIS's /D= must have none. Nothing of the check's runs beside it.
runLine() {
    serverGone
    "$wine" "$KOVI_WINDOW_READER" run "$1"
}
