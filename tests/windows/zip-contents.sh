#!/usr/bin/env bash
# The zip holds one folder, named after it, with the game, its Assets/ (the eleven images and both fonts), its
# licence, the notices of what it is made with and the README, and nothing else
#
#   zip-contents.sh ZIP FOLDER GAME
set -euo pipefail
zip=$1
folder=$2
game=$3
want=(kovi-jump.exe LICENSE.txt THIRD-PARTY.txt README.txt Assets/Honk-Regular.ttf Assets/Roboto-Regular.ttf)
mapfile -t images <"$(dirname "${BASH_SOURCE[0]}")/../../art/images.txt"
for image in "${images[@]}"; do want+=("Assets/$image.png"); done
expected=$(printf "$folder/%s\n" "${want[@]}" | sort)
got=$(zipinfo -1 "$zip" | grep -v '/$' | sort)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$got" = "$expected" ] || fail "the zip holds other files:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"
# The game in the zip is the one the other tests check, byte for byte
unzip -p "$zip" "$folder/kovi-jump.exe" | cmp - "$game" || fail "the zip's kovi-jump.exe is another"
echo "zip: ${#want[@]} files in $folder/"
