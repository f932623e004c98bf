#!/usr/bin/env bash
# The game as the only client of a fresh X server that resets when its last client leaves, as `xvfb-run kovi-jump`
# starts it, a number of times over (10 unless given): each time the server must keep a client from the game's first
# connection on, its window must show and a close request end it with status 0. The game asks the server for a
# display before SFML opens its own connection; were that first connection closed at once, the server would reset
# between the two, and SFML, connecting as it resets, would abort the game now and then.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
starts=${5:-10}

# A server of its own without -noreset, which no one else connects to. Its audit trail notes every client that
# connects or leaves.
startResettingServer() { startXvfb "$work" -audit 2; }

stopServer() {
    kill "$xvfbPid"
    wait "$xvfbPid" || true
    xvfbPid=""
}

# Until the game has a socket open, or has ended: its connection to the server, seen without connecting to the
# server ourselves, which would keep a server from resetting as the game's connection goes. The sockets come and go
# as the game starts, so what was seen is noted.
connectedOrEnded() {
    ! alive || [ -n "$(find "/proc/$gamePid/fd" -lname 'socket:*' 2>/dev/null)" ] || return 1
    connected=yes
}
waitForConnection() {
    connected=""
    await "the game connect to an X server" connectedOrEnded
    [ -n "$connected" ] || fail "the game connected to no X server"
}

useGameArt
for start in $(seq "$starts"); do
    echo "start $start of $starts" >&2
    startResettingServer
    startGame
    waitForConnection
    # Long enough for a first connection that is closed at once to have been closed
    sleep 0.5
    # The server's clients, as its audit trail counts them, from the game's first connection on
    lastLeft=$(awk '/ connected from / { n++ } / disconnected$/ && --n == 0 { print; exit }' "$work/xvfb.log")
    ended=""
    if ! alive; then
        status=0
        wait "$gamePid" || status=$?
        gamePid=""
        ended="the game ended with status $status before its window showed"
    fi
    [ -z "$lastLeft" ] || fail "start $start of $starts: the X server was left without a client as the game started" \
        "(${lastLeft##*: }), and so reset under it${ended:+; }$ended"
    [ -z "$ended" ] || fail "start $start of $starts: $ended"
    waitForWindow
    closeGame
    stopServer
done
expectOutput "" ""
echo "the only client of a server that resets: a window and a clean end in each of $starts starts"
