#include "platform/board/hob_list.h"

#include "uefi/hob.h"
#include "uefi/tables.h"

#include <vector>

namespace {

constexpr EFI_HOB_GENERIC_HEADER END_OF_LIST{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER)};

// Without the block that ends it.
Bytes PublishedHobs() {
    const auto* list = static_cast<const UINT8*>(GetConfigurationTable(EFI_HOB_LIST_GUID));
    UINTN size = 0;
    while (list != nullptr) {
        const auto* header = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(list + size);
        if (header->HobType == EFI_HOB_TYPE_END_OF_HOB_LIST) {
            break;
        }
        size += header->HobLength;
    }
    return {list, size};
}

} // namespace

// The list cannot grow where it lies, so a longer copy takes its place.
EFI_STATUS AddGuidHob(const EFI_GUID& guid, Bytes data) {
    static std::vector<UINT8> published;
    std::vector<UINT8> list{std::from_range, PublishedHobs()};
    const UINT16 length = (sizeof(EFI_HOB_GENERIC_HEADER) + sizeof(guid) + data.size() + 7) / 8 * 8;
    const UINTN end = list.size() + length;
    list.append_range(BytesOf(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_GUID_EXTENSION, length}));
    list.append_range(BytesOf(guid));
    list.append_range(data);
    list.resize(end);
    list.append_range(BytesOf(END_OF_LIST));
    published = std::move(list);
    return gBS->InstallConfigurationTable(&EFI_HOB_LIST_GUID, published.data());
}
