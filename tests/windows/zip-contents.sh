#!/usr/bin/env bash
# The zip holds one folder, named after it, with the game, its Assets/ (the eleven images and both fonts), the
# licences and the README, and nothing else
#
#   zip-contents.sh ZIP FOLDER GAME
set -euo pipefail
zip=$1
folder=$2
game=$3
want=(kovi-jump.exe LICENSE.txt Honk-LICENSE.txt Roboto-LICENSE.txt README.txt Assets/Honk-Regular.ttf
    Assets/Roboto-Regular.ttf)
for image in Kovi Kovi_Jump1 Kovi_Jump2 Kovi_Jump3 Kovi_Jump4 Kovi_Cursed Kovi_Angry Pemo1 Pemo2 Pemo3 background; do
    want+=("Assets/$image.png")
done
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
