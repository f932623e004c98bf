#include "Platform.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#    include <random>
#    include <windows.h>
#else
#    include <cerrno>
#    include <fstream>
#    include <unistd.h>
// glibc hands free pages back on request; its headers, above, say whether it is the C library here
#    ifdef __GLIBC__
#        include <malloc.h>
#    endif
#endif
// After windows.h, whose types it uses
#ifdef _WIN32
#    include <psapi.h>
#endif

std::filesystem::path sourceFolder()
{
    return std::filesystem::u8path(KOVI_SOURCE_DIR);
}

#ifdef _WIN32
std::filesystem::path makeTemporaryFolder(const std::string& prefix)
{
    // MinGW has no mkdtemp; create_directory tells whether the folder was new, so a name taken is tried again
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(random() % 1000000000u));
        if (std::filesystem::create_directory(path))
            return path;
    }
    throw std::runtime_error("no new temporary folder for " + prefix);
}

void setEnvironmentDefault(const char* name, const char* value)
{
    if (std::getenv(name) == nullptr)
        _putenv_s(name, value);
}

long residentInUseKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) == 0)
        return 0;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}
#else
std::filesystem::path makeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

void setEnvironmentDefault(const char* name, const char* value)
{
    setenv(name, value, 0);
}

long residentInUseKiB()
{
#    ifdef __GLIBC__
    malloc_trim(0);
#    endif
    std::ifstream statm("/proc/self/statm");
    long          size     = 0;
    long          resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}
#endif
