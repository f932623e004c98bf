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
# The one wait and the X server's start, which the scripts share
source "$source/scripts/lib/await.sh"
source "$source/scripts/lib/xserver.sh"
title="Kovi Jump"
# The game's images, in the order it loads them
# shellcheck disable=SC2034 # for the checks
mapfile -t images <"$source/art/images.txt"
# Put in front of the game: valgrind, or what a sanitizer build needs (KOVI_LAUNCHER, one word)
launcher=()
[ -z "${KOVI_LAUNCHER:-}" ] || launcher=("$KOVI_LAUNCHER")
# Seconds that await waits for anything the game is to show; longer under valgrind or an emulator (KOVI_WAIT_SECONDS)
waitSeconds=${KOVI_WAIT_SECONDS:-20}

# Boxes of the window that the checks judge, X Y W H
# shellcheck disable=SC2034 # for the checks
{
    sky=(0 0 1200 120)              # the scenery's top rows, behind the score line
    scene=(0 120 1200 280)          # the rest of the scene, below them
    scoreLine=(520 56 160 22)       # around the score line's centre, (600, 67)
    headline=(560 185 80 30)        # around the headline's centre, (600, 200)
    prompt=(560 244 80 12)          # around the prompt's centre, (600, 250)
    screenLines=(0 150 1200 120)    # the rows of the headline and the prompt
    aboveLines=(0 0 1200 150)       # white on the welcome screen
    groundRows=(0 340 1200 10)      # the lowest rows, where the fixture's low obstacles show
    # The fixture's hero poses are 250 by 500 pixels: drawn at a fifth, standing with the bottom-left corner at
    # (150, 350), they cover this
    standingHero=(150 250 50 100)
}

work=$(mktemp -d)
gamePid=""
rm -rf "$shots"
mkdir -p "$shots" "$work/run/Assets"

cleanUp() {
    # A game stopped after a frame takes the signal once it goes on
    [ -z "$gamePid" ] || { kill "$gamePid" && kill -CONT "$gamePid"; } 2>/dev/null || true
    stopXvfb
    rm -rf "$work"
}
trap cleanUp EXIT
# A command that fails outside a helper names its line
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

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

# The frame hook (frame-hook.cpp) in front of the game: it counts the frames the game presents, stops the game
# after each one while the hold file exists, and notes the swap intervals it asks for in $work/swap-intervals. A
# hooked game that draws no new frame for stallSeconds once its window shows ends the check at its next shot, rather
# than at the end of a wait.
hooked=""
stallSeconds=10
useFrameHook() { # HOOK
    # The loader splits LD_PRELOAD at spaces and colons, which the path of a checkout may hold: it gets a link in the
    # working folder instead
    case $work in *[\ :]*) fail "the working folder $work holds a space or a colon, which LD_PRELOAD cannot" ;; esac
    ln -s "$1" "$work/frame-hook.so"
    launcher=(env "LD_PRELOAD=$work/frame-hook.so" "KOVI_FRAMES=$work/frames" "KOVI_FRAME_HOLD=$work/hold"
        "KOVI_SWAP_INTERVALS=$work/swap-intervals" "${launcher[@]}")
    hooked=yes
}
frames() { [ -s "$work/frames" ] && od -An -tu8 "$work/frames" | tr -d ' ' || echo 0; }
lastFrames=0
lastFrameSeen=0
stillDrawing() {
    [ -n "$hooked" ] && [ ! -e "$work/hold" ] || return 0
    local count
    count=$(frames)
    if [ "$count" != "$lastFrames" ]; then
        lastFrames=$count
        lastFrameSeen=$SECONDS
    fi
    [ $((SECONDS - lastFrameSeen)) -lt "$stallSeconds" ] ||
        fail "the game stopped drawing: no new frame in $stallSeconds seconds, $count drawn before"
}
isStopped() { [ "$(cut -d' ' -f3 "/proc/$gamePid/stat" 2>/dev/null)" = T ]; }
# holdFrames: the hooked game stops after its next frame, and after each one that nextFrame lets it draw
holdFrames() {
    : >"$work/hold"
    await "the game stop after a frame" isStopped
    isStopped || fail "the game did not stop after a frame"
}
nextFrame() {
    local count
    count=$(frames)
    kill -CONT "$gamePid"
    # A frame takes a hundredth of a second or two: a first look then, not after the wait's tenth
    sleep 0.02
    frameDrawn() {
        alive || fail "the game ended where it was to draw the frame after frame $count"
        isStopped && [ "$(frames)" -gt "$count" ]
    }
    await "a frame after frame $count" frameDrawn
    frameDrawn || fail "the game drew no frame after frame $count"
}
# letFramesGo: the game draws on by itself
letFramesGo() {
    rm -f "$work/hold"
    kill -CONT "$gamePid"
}

# Where the game starts: a folder with the Assets/ the check gives it
runDir=$work/run
# In a session of its own: a game held after a frame is a stopped job, and were the process group it shares with the
# check left without a parent in its session (a ctest started in the background by a shell that has since ended), the
# kernel would hang it up. The subshell leads no group, so setsid makes the session in place and the pid stays the
# game's.
startGame() {
    (cd "$runDir" && exec setsid "${launcher[@]}" "$game" >"$work/stdout" 2>"$work/stderr") &
    gamePid=$!
}

windowShown() {
    alive || fail "the game ended before its window showed"
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
}

# Waits for the game's window and notes where it is: a bare server has no window manager to place it
waitForWindow() {
    window=""
    await "a window titled '$title'" windowShown
    [ -n "$window" ] || fail "no window titled '$title'"
    lastFrameSeen=$SECONDS
    # shellcheck disable=SC2034 # all that xdotool tells, of which the window's place and size are kept
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    geometry="$X,$Y,$WIDTH,$HEIGHT"
}

# shot NAME: the window now, as SHOTS_DIR/NAME.png
shot() {
    alive || fail "the game ended unasked before shot $1"
    stillDrawing
    pixels capture "$DISPLAY" "$geometry" "$shots/$1.png"
}

# waitFor NAME DESCRIPTION COMMAND...: shots until the command holds for one, which stays as SHOTS_DIR/NAME.png; an
# argument @ stands for the shot
waitFor() {
    local name=$1 description=$2 path=$shots/$1.png
    shift 2
    # Quoted, so that an & in the path stays itself rather than standing for the @ it replaces
    judged=("${@/#@/"$path"}")
    await "$description ($path)" shotHolds "$name"
    "${judged[@]}" || fail "the last shot does not show $description ($path)"
}
shotHolds() {
    shot "$1"
    "${judged[@]}" 2>"$work/why"
}

# The welcome screen's first frame: white above the headline, and the headline and the prompt there
welcomeShown() { pixels white "$1" "${aboveLines[@]}" && pixels dark "$1" "${headline[@]}" && pixels dark "$1" "${prompt[@]}"; }
# A run's frame, told from the welcome screen in WELCOME: it differs from it, and the score line, or the dot that
# SFML draws for it in an empty font, is there around (600, 67)
runShown() { pixels differ "$2" "$1" && ! pixels white "$1" "${scoreLine[@]}" 2>/dev/null; }
gameOverShown() { pixels dark "$1" "${headline[@]}" && pixels dark "$1" "${prompt[@]}"; }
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
    waitFor start "the scene after ENTER" pixels has @ 200 220 240 "${sky[@]}"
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
gameEnded() { ! alive; }
closeGame() {
    "$closeTool" "$title" || fail "could not send the close request"
    await "the game end after the close request" gameEnded
    ! alive || fail "the game was still running after the close request"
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
