#!/usr/bin/env bash
# The package's layout, in seconds rather than at the end of scripts/test: `cmake --install` of the build into a
# folder of its own, laid out as the Debian package is, whose desktop entry, manual page, art and fonts are where a
# menu, man and the game look for them, and whose command starts the game on the suite's X server from a folder
# with no Assets/ of its own. No root: the prefix is the check's.
#
#   layout.sh BUILD_DIR CLOSE_TOOL SOURCE_DIR SHOTS_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

build=$game
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { showOnFailure+=("$work/install.log"); fail "cmake --install into $prefix failed"; }

entry=$prefix/share/applications/kovi-jump.desktop
[ -f "$entry" ] || fail "no desktop entry at share/applications/kovi-jump.desktop"
desktop-file-validate "$entry" >"$work/why" 2>&1 || fail "desktop-file-validate: $(cat "$work/why")"
# The README promises it under Games, as an arcade game
categories=$(sed -n 's/^Categories=//p' "$entry")
[ "$categories" = "Game;ArcadeGame;" ] || fail "the desktop entry's categories are '$categories', not 'Game;ArcadeGame;'"
[ "$(sed -n 's/^Exec=//p' "$entry")" = "$prefix/games/kovi-jump" ] ||
    fail "the desktop entry starts '$(sed -n 's/^Exec=//p' "$entry")', not the installed command"

man=$prefix/share/man/man6/kovi-jump.6.gz
[ -f "$man" ] || fail "no manual page at share/man/man6/kovi-jump.6.gz"
gzip -dc "$man" | cmp -s - "$source/packaging/kovi-jump.6" || fail "$man is not packaging/kovi-jump.6"

# The art and the fonts where the launcher starts the game, the same bytes as the committed ones; Roboto is the
# system's, through a link, or the copy in Assets/
assets=$prefix/share/games/kovi-jump/Assets
for file in "${images[@]/%/.png}" Honk-Regular.ttf Roboto-Regular.ttf; do
    [ -e "$assets/$file" ] || fail "no $file in share/games/kovi-jump/Assets: $(ls -R "$prefix/share/games" 2>&1)"
    cmp -s "$assets/$file" "$source/Assets/$file" || fail "share/games/kovi-jump/Assets/$file is not Assets/$file"
done
[ -x "$prefix/libexec/kovi-jump/kovi-jump" ] || fail "no program at libexec/kovi-jump/kovi-jump"

# The command a player types, from anywhere; closed as a window manager would
game=$prefix/games/kovi-jump
runDir=$work/elsewhere
mkdir "$runDir"
startGame
waitForWindow
waitFor welcome "the welcome screen drawn" welcomeShown @
closeGame
expectOutput "" ""
echo "layout: the desktop entry, the manual page, the art and the fonts in place; games/kovi-jump started and closed"
