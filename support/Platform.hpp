#pragma once

#include <filesystem>
#include <string>

// What the tests need of the operating system beyond the standard library, on POSIX systems and on Windows

// The folder of the sources (KOVI_SOURCE_DIR). Its name is UTF-8 on every system: Windows would read the bytes of a
// narrow string in its code page, and a letter beyond ASCII would name another folder.
std::filesystem::path sourceFolder();

// A new, empty folder in the system's temporary folder, its name the prefix and a unique ending
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

// Sets an environment variable for this process unless it is set already
void setEnvironmentDefault(const char* name, const char* value);

// The memory of this process that is resident in RAM (its working set on Windows), in KiB, once the allocator has
// handed back the pages it holds free. The software GL driver takes a new 1 MiB buffer about every 2,000 frames, and
// how the holes that the old ones leave in the heap are filled again depends on the timing of a busy machine: from 0
// to 7 MiB of free heap pages were seen to stay resident, which is nobody's memory. A leak is memory in use, so it
// still counts in full.
long residentInUseKiB();
