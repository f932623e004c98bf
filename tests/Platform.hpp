#pragma once

#include <filesystem>
#include <string>

// What the tests need of the operating system beyond the standard library, on POSIX systems and on Windows

// A new, empty folder in the system's temporary folder, its name the prefix and a unique ending
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

// Sets an environment variable for this process unless it is set already
void setEnvironmentDefault(const char* name, const char* value);

// The memory of this process that is resident in RAM (its working set on Windows), in KiB
long residentKiB();
