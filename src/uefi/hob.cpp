#include "uefi/hob.h"

#include "uefi/byte_reader.h"
#include "uefi/tables.h"

Result<Bytes> FindGuidHob(const EFI_GUID& guid) {
    constexpr UINTN HEADER_SIZE = sizeof(EFI_HOB_GENERIC_HEADER);
    for (const auto* block = static_cast<const UINT8*>(gHobList); block != nullptr;) {
        const auto header = TRY(ByteReader{Bytes{block, HEADER_SIZE}}.Read<EFI_HOB_GENERIC_HEADER>());
        if (header.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || header.HobLength < HEADER_SIZE) {
            break;
        }
        if (header.HobType == EFI_HOB_TYPE_GUID_EXTENSION) {
            ByteReader body{Bytes{block, header.HobLength}.subspan(HEADER_SIZE)};
            if (const auto name = body.Guid(); name && *name == guid) {
                return body.Rest();
            }
        }
        block += header.HobLength;
    }
    return EFI_NOT_FOUND;
}
