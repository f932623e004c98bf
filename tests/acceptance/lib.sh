# shellcheck shell=bash
# Sourced by the checks of the real program. Each check gets a private X server, a working folder with an
# Assets/ of its own, the game started there, screenshots of its window, real key presses and a close request.
#
#   CHECK.sh GAME CLOSE_TOOL SOURCE_DIR SHOTS_DIR [CASE]
#
# Screenshots stay in SHOTS_DIR to be looked at; everything else goes when the check ends.

game=$1
closeTool=$2
source=$3
shots=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The scripts' helpers: the X server starter among them
root=$source name=check
source "$source/scripts/lib.sh"
title="Kovi Jump"
# The game's images, in the order it loads them
# shellcheck disable=SC2034 # for the checks
mapfile -t images <"$source/art/images.txt"
# Put in front of the game: valgrind, or what a sanitizer build needs (KOVI_LAUNCHER, one word)
launcher=()
[ -z "${KOVI_LAUNCHER:-}" ] || launcher=("$KOVI_LAUNCHER")
# Seconds to wait for anything the game is to show; longer under valgrind or an emulator (KOVI_PATIENCE)
patience=${KOVI_PATIENCE:-20}

work=$(mktemp -d)
gamePid=""
xvfbPid=""
rm -rf "$shots"
mkdir -p "$shots" "$work/run/Assets"

cleanUp() {
    [ -z "$gamePid" ] || kill "$gamePid" 2>/dev/null || true
    [ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanUp EXIT

showOnFailure=() # more files worth reading when a check fails
fail() {
    echo "FAIL: $*" >&2
    for f in "${showOnFailure[@]}"; do
        [ ! -s "$f" ] || { echo "--- $f:" >&2; tail -n 150 "$f" >&2; }
    done
    for f in stdout stderr; do
        [ ! -s "$work/$f" ] || { echo "--- game's $f:" >&2; head -c 4000 "$work/$f" >&2; echo >&2; }
    done
    exit 1
}

# With Debian's python3, whose Pillow it uses
pixels() { "$here/pixels.py" "$@"; }

# The committed art and the installed fonts
useGameArt() {
    cp "$source"/Assets/*.png "$source"/Assets/*.ttf "$work/run/Assets/"
}

# Plain images of known colours with the real fonts; obstacles of the given image height
useFixtureArt() {
    pixels fixture "$work/run/Assets" "$1"
    cp "$source"/Assets/*.ttf "$work/run/Assets/"
}

# Its own server
startDisplay() { startXvfb "$work"; }

alive() { kill -0 "$gamePid" 2>/dev/null; }

# Where the game starts: a folder with the Assets/ the check gives it
runDir=$work/run
startGame() {
    (cd "$runDir" && exec "${launcher[@]}" "$game" >"$work/stdout" 2>"$work/stderr") &
    gamePid=$!
}

# Waits for the game's window and notes where it is: a bare server has no window manager to place it
waitForWindow() {
    local deadline=$((SECONDS + patience)) info
    window=""
    until [ -n "$window" ]; do
        alive || fail "the game ended before its window showed"
        [ $SECONDS -lt $deadline ] || fail "no window titled '$title' in $patience seconds"
        sleep 0.2
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    done
    info=$(xwininfo -id "$window")
    local x y w h
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    w=$(awk '/Width:/ { print $2 }' <<<"$info")
    h=$(awk '/Height:/ { print $2 }' <<<"$info")
    geometry="$x,$y,$w,$h"
}

# shot NAME: the window now, as SHOTS_DIR/NAME.png
shot() {
    alive || fail "the game ended unasked before shot $1"
    pixels capture "$DISPLAY" "$geometry" "$shots/$1.png"
}

# waitFor NAME DESCRIPTION COMMAND...: shots until the command holds for one; an argument @ stands for the shot
waitFor() {
    local name=$1 description=$2 deadline=$((SECONDS + patience)) path=$shots/$1.png
    shift 2
    local command=("${@/#@/$path}")
    while :; do
        shot "$name"
        "${command[@]}" 2>/dev/null && return 0
        [ $SECONDS -lt $deadline ] || { "${command[@]}" || true; fail "never saw $description in $patience seconds ($path)"; }
        sleep 0.1
    done
}

# The welcome screen's first frame: white above the headline, and the headline and the prompt there
welcomeShown() { pixels white "$1" 0 0 1200 150 && pixels dark "$1" 560 185 80 30 && pixels dark "$1" 560 244 80 12; }
# A run's frame, told from the welcome screen in WELCOME: it differs from it, and the score line, or the dot that
# SFML draws for it in an empty font, is there around (600, 67)
runShown() { pixels differ "$2" "$1" && ! pixels white "$1" 520 56 160 22 2>/dev/null; }
gameOverShown() { pixels dark "$1" 560 185 80 30 && pixels dark "$1" 560 244 80 12; }
# The fixture's hero, whatever its pose, ends higher than the ground line
inTheAir() {
    local bottom
    bottom=$(pixels find "$1" 20 40 '*' | cut -d' ' -f5)
    [ "$bottom" != - ] && [ "$bottom" -lt 340 ]
}

# startRun: the game on its own display, past the welcome screen into a run; a shot of it early on is start.png
startRun() {
    startDisplay
    startGame
    waitForWindow
    waitFor welcome "the welcome screen drawn" welcomeShown @
    press Return
    waitFor start "the scene after ENTER" pixels has @ 200 220 240 0 0 1200 120
    release Return
    # The run's first frame draws the score line with the centring of the empty line before it; the shot that the
    # checks compare with is of a later frame
    sleep 0.5
    shot start
}

press() { xdotool keydown "$1"; }
release() { xdotool keyup "$1"; }
# Held long enough for many frames to read it
tap() {
    press "$1"
    sleep "${2:-1}"
    release "$1"
}

# closeGame: the close request, then the program must end by itself with status 0
closeGame() {
    "$closeTool" "$title" || fail "could not send the close request"
    local deadline=$((SECONDS + patience))
    while alive; do
        [ $SECONDS -lt $deadline ] || fail "the game was still running $patience seconds after the close request"
        sleep 0.1
    done
    local status=0
    wait "$gamePid" || status=$?
    gamePid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after the close request"
}

# expectOutput STDOUT STDERR: what the game wrote, exactly
expectOutput() {
    [ "$(cat "$work/stdout")" = "$1" ] || fail "standard output was '$(cat "$work/stdout")', not '$1'"
    local want=$2 got
    got=$(cat "$work/stderr")
    [ "$got" = "$want" ] || fail "standard error was '$got', not '$want'"
    # $(...) drops trailing newlines: the game's messages have none
    [ "$(tail -c 1 "$work/stderr" | od -An -c | tr -d ' ')" != '\n' ] || fail "standard error ends in a newline"
}
