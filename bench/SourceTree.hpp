#pragma once

#include "Platform.hpp"

#include <filesystem>

// Works in the source tree, where the committed Assets/ are, unless the current folder has its own
inline void findAssets()
{
    if (!std::filesystem::exists("Assets/background.png"))
        std::filesystem::current_path(sourceFolder());
}
