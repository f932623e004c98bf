#!/usr/bin/env bash
# One kind of broken asset put into every asset slot it applies to at once, the rest the game's own art. The game
# starts a run, which draws its score line and, where images load, its scene, and closes normally; it writes the
# failure message of each slot whose load fails, in loading order, and nothing else. Breaking all slots of a kind in
# one run keeps the check fast and still shows each slot's own message.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

fonts=(Honk-Regular Roboto-Regular)

# case: the slots it goes into, and those of them that load it all the same
brokenCase=${5:-}
case $brokenCase in
zero-byte | directory) slots="fonts images" loads="" ;;
truncated-png | text-as-png | huge-header) slots=images loads="" ;;
not-a-font) slots=fonts loads="" ;;
# FreeType reads a font's tables only when a glyph needs them: Roboto's first half has all it checks on loading
truncated-font) slots=fonts loads="Roboto-Regular" ;;
one-pixel) slots=images loads=all ;;
narrow-background) slots=background loads=all ;;
*) fail "unknown case '$brokenCase'" ;;
esac

# spoil FILE: puts this case's broken asset where FILE was
spoil() {
    local file=$1 good
    good=$(mktemp "$work/good.XXXXXX")
    cp "$file" "$good"
    rm -f "$file"
    case $brokenCase in
    zero-byte) : >"$file" ;;
    directory) mkdir "$file" ;;
    truncated-png | truncated-font) head -c $(($(stat -c %s "$good") / 2)) "$good" >"$file" ;;
    text-as-png) printf 'Kovi Jump art goes here\n' >"$file" ;;
    huge-header) pixels huge-header "$file" ;;
    not-a-font) cp "$source/Assets/Kovi.png" "$file" ;;
    one-pixel) pixels solid "$file" 1 1 ;;
    narrow-background) pixels solid "$file" 600 400 ;;
    esac
}

# expect NAME MESSAGE: the message, unless this slot loads the broken file
expect() {
    [ "$loads" = all ] || [[ " $loads " == *" $1 "* ]] || expected+=$2
}

useGameArt
expected=""
for slot in $slots; do
    case $slot in
    fonts) for f in "${fonts[@]}"; do
        spoil "$work/run/Assets/$f.ttf"
        expect "$f" "Error loading font '$f'"
    done ;;
    images) for i in "${images[@]}"; do
        spoil "$work/run/Assets/$i.png"
        expect "$i" "Error loading texture '$i.png'"
    done ;;
    background)
        spoil "$work/run/Assets/background.png"
        expect background "Error loading texture 'background.png'"
        ;;
    esac
done

startDisplay
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" pixels white @ "${aboveLines[@]}"
press Return
waitFor run "the run started" runShown @ "$shots/welcome.png"
release Return
# Below the score line: the scene where any image loads, and nothing at all where none does
if [[ " $slots " != *" images "* ]] || [ "$loads" = all ]; then
    ! pixels white "$shots/run.png" "${scene[@]}" 2>/dev/null || fail "the run draws nothing of the scene"
else
    pixels white "$shots/run.png" "${scene[@]}" || fail "the run draws something without any image"
fi
closeGame
expectOutput "" "$expected"
echo "bad input $brokenCase in $slots: messages '$expected', and the game ran and closed"
