#include "tests/host/firmware/interface.h"

#include "uefi/memory.h"

#include <cstdio>
#include <cstdlib>

namespace host {

void Fatal(const std::string& reason) {
    std::fflush(stdout);
    std::fprintf(stderr, "host firmware: %s\n", reason.c_str());
    std::abort();
}

EFI_STATUS CopyOut(Bytes data, UINTN* size, void* buffer) {
    if (size == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    if (std::exchange(*size, data.size()) < data.size()) {
        return EFI_BUFFER_TOO_SMALL;
    }
    if (buffer == nullptr && !data.empty()) {
        return EFI_INVALID_PARAMETER;
    }
    std::ranges::copy(data, static_cast<UINT8*>(buffer));
    return EFI_SUCCESS;
}

void* PoolCopy(Bytes data) {
    auto* copy = static_cast<UINT8*>(AllocatePool(data.size()));
    if (copy != nullptr) {
        std::ranges::copy(data, copy);
    }
    return copy;
}

} // namespace host
