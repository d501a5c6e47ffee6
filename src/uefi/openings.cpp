#include "uefi/openings.h"

#include "uefi/memory.h"

std::vector<Opening> OpeningsOf(EFI_HANDLE handle, UINT32 attributes, std::optional<EFI_GUID> except) {
    EFI_GUID** guids = nullptr;
    UINTN guidCount = 0;
    if (IsError(gBS->ProtocolsPerHandle(handle, &guids, &guidCount))) {
        return {};
    }
    std::vector<Opening> openings;
    for (const EFI_GUID* guid : Buffer<EFI_GUID*>::Adopt(guids, guidCount)) {
        Opening* entries = nullptr;
        UINTN count = 0;
        if (*guid != except && !IsError(gBS->OpenProtocolInformation(handle, guid, &entries, &count))) {
            openings.append_range(Buffer<Opening>::Adopt(entries, count));
        }
    }
    std::erase_if(openings, [=](const Opening& opening) { return (opening.Attributes & attributes) == 0; });
    return openings;
}
