#!/usr/bin/env bash
# The text files a player opens, in the zip and in the installer alike, end every line as Windows does (CR LF):
# Notepad before Windows 10 1809 shows a file of bare LF ends as one long line. A fixture of one bare LF shows that
# the check sees it.
#
#   line-ends.sh ZIP INSTALLER FOLDER     (FOLDER: the zip's one folder)
set -euo pipefail
zip=$1
installer=$2
folder=$3
sevenZip=$(command -v 7zz || command -v 7z)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# crlfOnly FILE: every line ends in CR LF, and no CR stands anywhere else
crlfOnly() {
    local lines crlf cr
    lines=$(tr -cd '\n' <"$1" | wc -c)
    cr=$(tr -cd '\r' <"$1" | wc -c)
    crlf=$(grep -c $'\r$' "$1" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ "$cr" -eq "$lines" ]
}

printf 'one\r\ntwo\nthree\r\n' >"$work/fixture"
! crlfOnly "$work/fixture" || { echo "FAIL: a file with a bare LF passed"; failures=$((failures + 1)); }

for file in LICENSE.txt THIRD-PARTY.txt README.txt; do
    unzip -p "$zip" "$folder/$file" >"$work/zip-$file"
    "$sevenZip" e -so "$installer" "$file" >"$work/installer-$file"
    for package in zip installer; do
        if crlfOnly "$work/$package-$file"; then echo "ok: $file in the $package"; else
            echo "FAIL: $file in the $package has lines that do not end in CR LF"
            failures=$((failures + 1))
        fi
    done
done
[ $failures -eq 0 ]
