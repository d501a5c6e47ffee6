// The layout of LegacyDevOrder: for each group of legacy devices a type, a length and the devices' indices in the BBS
// table, in boot order.
#pragma once

#include "uefi/memory.h"

#include <vector>

// The high byte of a disabled device's stored index.
constexpr UINT16 LEGACY_DEVICE_DISABLED = 0xFF00;

// A group's entry, as a view of the variable's value.
struct LegacyOrderEntry {
    static constexpr UINTN HEADER_SIZE = 6;

    UINTN Offset = 0;
    UINT32 DeviceType = 0;
    Bytes Whole;

    UINTN IndicesOffset() const { return Offset + HEADER_SIZE; }
    std::vector<UINT16> Indices() const;
};

// Fails for an entry without a length, or one that does not lie within the value.
Result<LegacyOrderEntry> LegacyOrderEntryAt(Bytes order, UINTN offset);
// Up to the first malformed one.
std::vector<LegacyOrderEntry> LegacyOrderEntries(Bytes order);

// The default order's groups in the sequence of the stored order's; the stored order itself when the two do not have
// the same groups. Fails when they differ in size or the default is malformed.
Result<Buffer<>> AlignLegacyDevOrderDefault(Bytes defaultOrder, Bytes storedOrder);
