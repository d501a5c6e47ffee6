// Pool and page memory. Every block is a block of the C heap, so the sanitizers see overruns and leaks.
#pragma once

#include "tests/host/firmware/fault.h"
#include "uefi/tables.h"

#include <functional>
#include <unordered_map>

namespace host {

class MemoryPool {
public:
    EFI_STATUS AllocatePool(EFI_MEMORY_TYPE type, UINTN size, void** buffer);
    EFI_STATUS FreePool(void* buffer);
    EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, UINTN pages, EFI_PHYSICAL_ADDRESS* memory);
    EFI_STATUS FreePages(EFI_PHYSICAL_ADDRESS memory, UINTN pages);

    UINTN LiveBlocks() const { return Blocks.size(); }
    UINTN LiveBytes() const { return UsedBytes; }
    UINTN PeakBytes() const { return MostBytes; }

    // Pool, pages and `new (std::nothrow)`.
    Fault Allocations{EFI_OUT_OF_RESOURCES};
    // Fails the allocations of one size, which a count of calls could not single out.
    std::function<bool(UINTN size)> RefuseSize;
    UINTN Capacity = UINTN{512} << 20;
    // Fresh blocks come filled with a byte that no test can take for zero. The benchmarks turn that off: the
    // firmware's own pool does no such work.
    static inline bool FillsFreshMemory = true;

private:
    EFI_STATUS Allocate(UINTN size, UINTN alignment, void** buffer);

    // Sizes by inverted address: a plain one would hide a leaked block from the leak checker.
    std::unordered_map<UINTN, UINTN> Blocks;
    UINTN UsedBytes = 0;
    UINTN MostBytes = 0;
};

} // namespace host
