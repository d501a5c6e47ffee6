#include "tests/host/firmware/memory_pool.h"

#include "tests/host/firmware/interface.h"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {

// Fresh memory is not zero on a real machine either.
constexpr UINT8 FRESH_BYTE = 0xAF;

UINTN KeyOf(const void* block) {
    return ~reinterpret_cast<UINTN>(block);
}

} // namespace

EFI_STATUS MemoryPool::Allocate(UINTN size, UINTN alignment, void** buffer) {
    TRY(Allocations.Next());
    if ((RefuseSize && RefuseSize(size)) || size > Capacity - std::min(UsedBytes, Capacity) ||
        posix_memalign(buffer, alignment, size) != 0) {
        return EFI_OUT_OF_RESOURCES;
    }
    if (FillsFreshMemory) {
        std::memset(*buffer, FRESH_BYTE, size);
    }
    Blocks[KeyOf(*buffer)] = size;
    UsedBytes += size;
    MostBytes = std::max(MostBytes, UsedBytes);
    return EFI_SUCCESS;
}

EFI_STATUS MemoryPool::AllocatePool(EFI_MEMORY_TYPE /*type*/, UINTN size, void** buffer) {
    return buffer == nullptr ? EFI_INVALID_PARAMETER : Allocate(size, sizeof(UINT64), buffer);
}

EFI_STATUS MemoryPool::FreePool(void* buffer) {
    if (buffer == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const auto block = Blocks.extract(KeyOf(buffer));
    if (block.empty()) {
        Fatal("freeing memory that is not an allocated pool block");
    }
    UsedBytes -= block.mapped();
    std::free(buffer);
    return EFI_SUCCESS;
}

EFI_STATUS MemoryPool::AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE /*type*/, UINTN pages,
                                     EFI_PHYSICAL_ADDRESS* memory) {
    if (how == AllocateAddress) {
        return EFI_NOT_FOUND;
    }
    if (pages > Capacity / EFI_PAGE_SIZE) {
        return EFI_OUT_OF_RESOURCES;
    }
    void* block = nullptr;
    TRY(Allocate(pages * EFI_PAGE_SIZE, EFI_PAGE_SIZE, &block));
    *memory = reinterpret_cast<UINTN>(block);
    return EFI_SUCCESS;
}

EFI_STATUS MemoryPool::FreePages(EFI_PHYSICAL_ADDRESS memory, UINTN /*pages*/) {
    return FreePool(reinterpret_cast<void*>(memory));
}

} // namespace host
