#!/usr/bin/env bash
# The window as a player and a window manager see it, and the welcome screen: only the two lines on white,
# where SPACE and R change nothing. A close request there ends the program normally.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

useGameArt
startDisplay
startGame
waitForWindow

props=$(xprop -id "$window" _NET_WM_NAME WM_NAME WM_NORMAL_HINTS)
for line in '_NET_WM_NAME(UTF8_STRING) = "Kovi Jump"' 'WM_NAME(STRING) = "Kovi Jump"' \
    'minimum size: 1200 by 400' 'maximum size: 1200 by 400'; do
    grep -qF "$line" <<<"$props" || fail "the window's properties lack '$line':"$'\n'"$props"
done
[ "${geometry#*,*,}" = "1200,400" ] || fail "the window is ${geometry#*,*,}, not 1200,400"

waitFor welcome "the welcome screen drawn" welcomeShown @
welcome=$shots/welcome.png

# Two runs of rows hold anything but white: the headline centred on (600, 200), the prompt on (600, 250)
mapfile -t found < <(pixels bands "$welcome")
[ ${#found[@]} -eq 2 ] || fail "the welcome screen has ${#found[@]} lines of non-white pixels, not 2: ${found[*]}"
centredOn() { # BAND X Y
    local top bottom left right
    read -r top bottom left right <<<"$1"
    # Doubled, to stay in whole numbers: the centre's distance from (X, Y), without its sign
    local dx=$((left + right - 2 * $2)) dy=$((top + bottom - 2 * $3))
    if [ "${dx#-}" -gt 4 ] || [ "${dy#-}" -gt 6 ]; then
        fail "a welcome line spans rows $top-$bottom, columns $left-$right: not centred on ($2, $3)"
    fi
}
centredOn "${found[0]}" 600 200
centredOn "${found[1]}" 600 250
pixels dark "$welcome" "${headline[@]}" || fail "no dark headline pixels around (600, 200)"
pixels dark "$welcome" "${prompt[@]}" || fail "no dark prompt pixels around (600, 250)"

tap space
tap r
shot after-space-and-r
pixels same "$welcome" "$shots/after-space-and-r.png" || fail "SPACE or R changed the welcome screen"

closeGame
expectOutput "" ""
echo "window and welcome screen: as they should be"
