# shellcheck shell=bash
# await WHAT COMMAND...: the one bounded wait, of the scripts and the checks alike. Runs the command every tenth of a
# second until it holds; when it has not held for waitSeconds (20 unless set), it fails (with the `fail` of whoever
# sourced this) and says that WHAT never happened, with the reason the command's last run left in $work/why, if the
# caller has a work folder. What the wait was for is then judged by its caller once more, so that a wait which gave
# up in silence could not pass a check.
await() {
    local what=$1 seconds=${waitSeconds:-20} deadline why=""
    shift
    deadline=$((SECONDS + seconds))
    [ -z "${work:-}" ] || : >"$work/why"
    until "$@"; do
        if [ $SECONDS -ge $deadline ]; then
            [ -z "${work:-}" ] || why=$(cat "$work/why")
            fail "never saw $what in $seconds seconds${why:+: $why}"
        fi
        sleep 0.1
    done
}
