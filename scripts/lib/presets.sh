# shellcheck shell=bash
# The build folder of each configure preset, which CMakePresets.json alone names: read from it, following `inherits`
# as CMake does. Needs `root`.
#
#   presetFolder PRESET [CHECKOUT]      the path of that preset's build folder in the checkout (root's by default)

presetFolder() { # PRESET [CHECKOUT]
    /usr/bin/python3 - "$1" "${2:-$root}" <<'PYTHON'
import json
import os
import sys

name, source = sys.argv[1:]
with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as file:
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
