#!/usr/bin/env bash
# The build command scripts/test-release gives reprotest, run in reprotest's copy of a checkout: scripts/release in a
# fresh clone of it, made under the umask reprotest gives the build, so that the checkout's modes are the build's own
# (the release sets its own umask as it starts), in a folder whose name has what people's folder names hold (spaces,
# an apostrophe, brackets, &, %, $, Latin, Cyrillic and CJK letters), which reprotest's build_path does not give; its dist/ is moved to where reprotest takes it. Each build's logs go to a
# folder of KOVI_LOGS named after reprotest's folder of that build.
set -euo pipefail
folder="Zoë's Spiele (Release) {2} [neu] & 50% \$PATH Ёлка 漢字"
clone="$folder/kovi jump"
rm -rf "$folder" dist
git clone -q --no-local . "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
KOVI_LOGS=${KOVI_LOGS:?the folder of the logs}/release-$(basename "$PWD") "$clone/scripts/release"
mv "$clone/dist" dist
