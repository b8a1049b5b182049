#include "CodePages.h"

#if defined(__linux__)
 #include <cstdint>
 #include <link.h>
 #include <unistd.h>
#endif

namespace trakvel
{
#if defined(__linux__)
namespace
{
    /** dl_iterate_phdr's callback: reads one byte of every page of the executable segments of the
        module whose segments hold the address in data. */
    int touchModuleHolding (dl_phdr_info* info, size_t, void* data)
    {
        const auto address = reinterpret_cast<std::uintptr_t> (data);
        const auto pageSize = static_cast<std::uintptr_t> (sysconf (_SC_PAGESIZE));
        bool holds = false;
        for (int i = 0; i < info->dlpi_phnum; ++i)
        {
            const auto& segment = info->dlpi_phdr[i];
            const auto start = info->dlpi_addr + segment.p_vaddr;
            holds = holds || (segment.p_type == PT_LOAD && address >= start && address < start + segment.p_memsz);
        }
        if (! holds)
            return 0;

        for (int i = 0; i < info->dlpi_phnum; ++i)
        {
            const auto& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0)
                continue;
            const auto start = (info->dlpi_addr + segment.p_vaddr) / pageSize * pageSize;
            const auto end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
            for (auto page = start; page < end; page += pageSize)
                (void) *reinterpret_cast<const volatile unsigned char*> (page);
        }
        return 1;
    }
} // namespace

void touchCodePages() noexcept
{
    dl_iterate_phdr (touchModuleHolding, reinterpret_cast<void*> (&touchCodePages));
}
#else
void touchCodePages() noexcept {}
#endif
} // namespace trakvel
