#include "forms/legacy_dev_order.h"

#include "forms/order_edit.h"
#include "uefi/byte_reader.h"

std::vector<UINT16> LegacyOrderEntry::Indices() const {
    return ParseOrder(Whole.subspan(HEADER_SIZE));
}

Result<LegacyOrderEntry> LegacyOrderEntryAt(Bytes order, UINTN offset) {
    ByteReader reader{order};
    TRY(reader.Seek(offset));
    const auto type = TRY(reader.U32());
    // The length counts itself.
    const auto length = TRY(reader.U16());
    if (length < sizeof(length)) {
        return EFI_INVALID_PARAMETER;
    }
    return LegacyOrderEntry{offset, type, TRY(reader.BytesAt(offset, sizeof(type) + length))};
}

std::vector<LegacyOrderEntry> LegacyOrderEntries(Bytes order) {
    std::vector<LegacyOrderEntry> entries;
    for (UINTN offset = 0; const auto entry = LegacyOrderEntryAt(order, offset); offset += entry->Whole.size()) {
        entries.push_back(*entry);
    }
    return entries;
}

Result<Buffer<>> AlignLegacyDevOrderDefault(Bytes defaultOrder, Bytes storedOrder) {
    if (defaultOrder.empty() || defaultOrder.size() != storedOrder.size()) {
        return EFI_NOT_FOUND;
    }
    const auto defaults = LegacyOrderEntries(defaultOrder);
    const bool wellFormed =
        !defaults.empty() && defaults.back().Offset + defaults.back().Whole.size() == defaultOrder.size();

    auto aligned = TRY(Buffer<>::Allocate(defaultOrder.size()));
    MutableBytes room = aligned.Span();
    for (const auto& stored : LegacyOrderEntries(storedOrder)) {
        const auto match = std::ranges::find(defaults, stored.DeviceType, &LegacyOrderEntry::DeviceType);
        if (match == defaults.end() && !wellFormed) {
            return EFI_INVALID_PARAMETER;
        }
        if (match == defaults.end() || match->Whole.size() > room.size()) {
            return Buffer<>::CopyOf(storedOrder);
        }
        std::ranges::copy(match->Whole, room.begin());
        room = room.subspan(match->Whole.size());
    }
    if (!room.empty()) {
        return Buffer<>::CopyOf(storedOrder);
    }
    return aligned;
}
