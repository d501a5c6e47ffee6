#include "boot/slot_store.h"

#include "boot/boot_list.h"
#include "protocols/browser_variables.h"
#include "uefi/format.h"
#include "uefi/variable.h"

namespace {

constexpr UINT8 SLOT_FLAG_DEFAULT = 0x1;
constexpr UINTN SLOT_NAME_FIELD = 32;
// Zeros, after the key.
constexpr UINTN SLOT_PADDING = 38;

// The name and the key follow.
struct SlotHeader {
    UINT8 Valid = 1;
    BootDeviceKind Kind{};
    UINT8 Flags = 0;
};
static_assert(sizeof(SlotHeader) == 3);

String SlotVariableName(UINT8 slot) {
    return Format(u"TvkOP%02d", slot);
}

Result<Buffer<>> ReadSlot(UINT8 slot) {
    return GetVariableAlloc(SlotVariableName(slot), BoardVariableGuid);
}

EFI_STATUS WriteSlot(UINT8 slot, Bytes value) {
    return WriteVariable(SlotVariableName(slot), BoardVariableGuid, VARIABLE_NV_BS_RT, value);
}

Bytes KeyOf(const BootListEntry& item) {
    return item.Device ? ElementBytes(item.Option->Devices[*item.Device].Identifier) : item.Option->FilePath.AsBytes();
}

void StoreBootDeviceSlotName(UINT16 index, BootDeviceKind kind, StringView name, BootDeviceSlotMirror& mirror) {
    mirror = {.ItemIndex = static_cast<UINT8>(index), .Kind = kind};
    CopyTerminated(mirror.Name, name);
    if (const auto item = FindBootListItem(index, ListItems::Devices)) {
        item->SlotName() = mirror.Name;
        CopyTerminated(mirror.Description, name.empty() ? name : StringView{item->Name()});
    }
}

EFI_STATUS WriteBootDeviceSlot(UINT8 slot, StringView name, const BootListEntry& item) {
    if (name.empty()) {
        return WriteSlot(slot, {});
    }
    const auto present = ByteReader{ReadSlot(slot).value_or(Buffer<>{})}.Peek<SlotHeader>();
    const SlotHeader header{.Kind = item.Option->DeviceKind,
                            .Flags = static_cast<UINT8>(present ? present->Flags & SLOT_FLAG_DEFAULT : 0)};
    CHAR16 nameField[SLOT_NAME_FIELD]{};
    CopyTerminated(nameField, name);
    std::vector<UINT8> value;
    for (const Bytes field : {BytesOf(header), ElementBytes(nameField), KeyOf(item)}) {
        value.append_range(field);
    }
    value.resize(value.size() + SLOT_PADDING);
    return WriteSlot(slot, value);
}

EFI_STATUS SetDefaultFlag(UINT8 slot, bool isDefault) {
    Buffer<> value = TRY(ReadSlot(slot));
    const UINT8 flags = TRY(ByteReader{value}.Peek<SlotHeader>()).Flags;
    if (((flags & SLOT_FLAG_DEFAULT) != 0) == isDefault) {
        return EFI_SUCCESS;
    }
    value[offsetof(SlotHeader, Flags)] ^= SLOT_FLAG_DEFAULT;
    return WriteSlot(slot, value);
}

} // namespace

Result<bool> LoadBootDeviceSlot(UINT8 slot, BootDeviceSlotMirror& mirror) {
    mirror = {};
    const Buffer<> value = TRY(ReadSlot(slot));
    ByteReader reader{value};
    const auto header = TRY(reader.Read<SlotHeader>());
    const String name = TRY(reader.Ucs2Field(SLOT_NAME_FIELD));
    // The mirror could not tell a nameless slot from an empty one, nor hold a higher index.
    for (UINT16 index = 0; !name.empty() && index <= UINT8_MAX; ++index) {
        const auto item = FindBootListItem(index, ListItems::Devices);
        if (!item) {
            break;
        }
        if (std::ranges::starts_with(reader.Rest(), KeyOf(*item))) {
            StoreBootDeviceSlotName(index, header.Kind, name, mirror);
            return (header.Flags & SLOT_FLAG_DEFAULT) != 0;
        }
    }
    return EFI_NOT_FOUND;
}

EFI_STATUS FindBootDeviceSlot(UINT8 slot) {
    return ReadSlot(slot).error_or(EFI_SUCCESS);
}

EFI_STATUS AssignBootListItemToSlot(UINT16 item, StringView name, UINT8 slot, BootDeviceSlotMirror& mirror) {
    const auto entry = FindBootListItem(item, ListItems::Devices);
    if (!entry) {
        return EFI_NOT_FOUND;
    }
    if (entry->Option->IsHidden()) {
        return EFI_UNSUPPORTED;
    }
    TRY(WriteBootDeviceSlot(slot, name, *entry));
    StoreBootDeviceSlotName(item, entry->Option->DeviceKind, name, mirror);
    return EFI_SUCCESS;
}

EFI_STATUS SetDefaultBootDeviceSlot(UINT8 slot) {
    TRY(SetDefaultFlag(slot, true));
    EFI_STATUS status = EFI_SUCCESS;
    for (UINT8 other = 0; other < BOOT_DEVICE_SLOT_COUNT; ++other) {
        const EFI_STATUS cleared = other != slot ? SetDefaultFlag(other, false) : EFI_SUCCESS;
        if (IsError(cleared) && cleared != EFI_NOT_FOUND) {
            status = cleared;
        }
    }
    return status;
}
