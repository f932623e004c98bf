#!/usr/bin/env bash
# The build command scripts/test-release gives reprotest, run in reprotest's copy of a checkout: scripts/release in a
# fresh clone of it, made under the umask reprotest gives the build, so that the checkout's modes are the build's own
# (the release sets its own umask as it starts), in a folder whose names have spaces and non-ASCII letters, which
# reprotest's build_path does not give; its dist/ is moved to where reprotest takes it. Each build's logs go to a
# folder of KOVI_LOGS named after reprotest's folder of that build.
set -euo pipefail
clone="Spiele für Zoë/kovi jump"
rm -rf "Spiele für Zoë" dist
git clone -q --no-local . "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
KOVI_LOGS=${KOVI_LOGS:?the folder of the logs}/release-$(basename "$PWD") "$clone/scripts/release"
mv "$clone/dist" dist
