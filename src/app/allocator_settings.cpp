#include "app/allocator_settings.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace allocator_settings {

namespace {

constexpr const char *tunables_variable = "GLIBC_TUNABLES";
constexpr const char *huge_page_tunable = "glibc.malloc.hugetlb";

}  // namespace

void return_large_blocks()
{
#if defined(__GLIBC__)
    // glibc's defaults, fixed: setting them turns the dynamic rule off.
    constexpr int kThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
    mallopt(M_TRIM_THRESHOLD, kThreshold);
#endif
}

std::optional<std::string> huge_page_tunables(const char *current, const std::string &system_mode)
{
    // Only "[madvise]" needs asking; "[always]" gives them unasked and
    // "[never]" not at all.
    if (system_mode.find("[madvise]") == std::string::npos)
        return std::nullopt;
    if (current && std::strstr(current, huge_page_tunable))
        return std::nullopt;  // the user's own choice, or set by the restart already
    const std::string setting = std::string(huge_page_tunable) + "=1";
    if (!current || !*current)
        return setting;
    return std::string(current) + ":" + setting;
}

void restart_with_huge_pages(char *argv[])
{
#if defined(__GLIBC__)
    std::ifstream mode_file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode((std::istreambuf_iterator<char>(mode_file)), std::istreambuf_iterator<char>());
    const std::optional<std::string> tunables = huge_page_tunables(std::getenv(tunables_variable), mode);
    if (!tunables)
        return;
    // Set before the restart, so that a failed restart cannot loop; the
    // program then goes on as it is.
    if (setenv(tunables_variable, tunables->c_str(), 1) != 0)
        return;
    // The program's own path: the system names a process after the file it
    // runs, and "exe" is what ps, top and pkill would show. /proc/self/exe
    // only when that path no longer leads to this program.
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    constexpr std::string_view deleted = " (deleted)";
    const std::string_view found(path, length > 0 ? size_t(length) : 0);
    const bool usable = !found.empty() && found.size() < sizeof path - 1
                        && (found.size() < deleted.size() || found.substr(found.size() - deleted.size()) != deleted);
    if (usable)
        execv(path, argv);
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

}  // namespace allocator_settings
