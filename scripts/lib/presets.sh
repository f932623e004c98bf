# shellcheck shell=bash
# The build folder of each configure preset, which CMakePresets.json alone names: read by CMake, which the set-up
# installs before anything builds (cmake/PresetFolder.cmake). Needs `root`.
#
#   presetFolder PRESET [CHECKOUT]      the path of that preset's build folder in the checkout (root's by default)

presetFolder() { # PRESET [CHECKOUT]
    cmake -D "source=${2:-$root}" -D "preset=$1" -P "$root/cmake/PresetFolder.cmake"
}
