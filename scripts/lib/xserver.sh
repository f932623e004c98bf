# shellcheck shell=bash
# The X server of a script or a check. Needs await.sh, and a `fail`.
#
#   startXvfb DIR [OPTION...]           a virtual X server of its own, its files in DIR, with those options of Xvfb's
#                                       in place of -noreset; sets and exports DISPLAY, sets xvfbPid. A root's
#                                       programs reach it too, through its abstract socket.
#   stopXvfb                            ends it, if it was started; for the EXIT trap of whoever started it

xvfbPid=""
stopXvfb() { [ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true; }

# -displayfd picks a free display number and tells it once the server takes clients. By default the server does not
# reset when its last client leaves: a program connecting in that moment would fail.
startXvfb() { # DIR [OPTION...]
    xvfbDir=$1
    shift
    [ $# -gt 0 ] || set -- -noreset
    rm -f "$xvfbDir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$xvfbDir/display" >"$xvfbDir/xvfb.log" 2>&1 &
    xvfbPid=$!
    waitSeconds=10 await "Xvfb take clients" xvfbTakesClients
    [ -s "$xvfbDir/display" ] || fail "Xvfb told no display number"
    DISPLAY=":$(head -n 1 "$xvfbDir/display")"
    export DISPLAY
}
xvfbTakesClients() {
    kill -0 "$xvfbPid" 2>/dev/null || { cat "$xvfbDir/xvfb.log" >&2; fail "Xvfb ended as it started"; }
    [ -s "$xvfbDir/display" ]
}
