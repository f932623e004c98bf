# shellcheck shell=bash
# What every script checks of the checkout before it does anything, sourced by steps.sh: that CMake can build under
# its path, and that the scripts can write in it and in their logs' folder. Each is refused in one line that says what
# to do, rather than in an error of CMake's or cp's later on.

# CMake cannot build under a path with a ';' (its list separator), a '"' or a '\', nor put a '#' in a command's output
# shellcheck disable=SC1003 # a backslash, not an escape
for character in ';' '"' '\' '#'; do
    # shellcheck disable=SC2154 # set by the script that sources this
    [[ $root != *"$character"* ]] ||
        fail "the checkout's path $root has a '$character', under which CMake cannot build: move the checkout to a" \
            "folder whose path has none of ; \" \\ #"
done
unset character
# shellcheck disable=SC2154 # steps.sh's
for folder in "$root" "$logs"; do
    [ ! -e "$folder" ] || [ -w "$folder" ] ||
        fail "$folder cannot be written, and Kovi Jump builds there: clone it into a folder of your own"
done
unset folder
