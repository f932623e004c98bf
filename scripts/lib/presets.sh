# shellcheck shell=bash
# The build folder of each configure preset, which CMakePresets.json alone names: read from it, following `inherits`
# as CMake does, with ${sourceDir} the checkout's root. Needs `root`.
#
#   presetFolder PRESET                 the path of that preset's build folder

presetFolder() { # PRESET
    /usr/bin/python3 - "$root/CMakePresets.json" "$1" "$root" <<'PYTHON'
import json
import sys

path, name, source = sys.argv[1:]
with open(path, encoding="utf-8") as file:
    presets = {preset["name"]: preset for preset in json.load(file)["configurePresets"]}


def binaryDir(name):
    preset = presets[name]
    if "binaryDir" in preset:
        return preset["binaryDir"]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        found = binaryDir(parent)
        if found:
            return found
    return None


if name not in presets or not binaryDir(name):
    sys.exit(f"CMakePresets.json has no configure preset '{name}' with a build folder")
print(binaryDir(name).replace("${sourceDir}", source))
PYTHON
}
