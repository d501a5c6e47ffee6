#include "platform/board/register_file.h"

#include <algorithm>

namespace {

UINT64 PlaceOf(HardwareSpace space, UINT64 address, UINTN byte) {
    return (space == HardwareSpace::Msr ? address * sizeof(UINT64) : address) + byte;
}

} // namespace

UINT64 RegisterFile::Read(HardwareSpace space, UINT64 address, UINTN size) {
    UINT64 value = 0;
    for (UINTN byte = 0; byte < size; ++byte) {
        const auto cell = std::ranges::find(Cells, PlaceOf(space, address, byte), &Cell::Place);
        value |= UINT64{cell != Cells.end() ? cell->Value : Blank} << (8 * byte);
    }
    return value;
}

void RegisterFile::Write(HardwareSpace space, UINT64 address, UINTN size, UINT64 value) {
    for (UINTN byte = 0; byte < size; ++byte) {
        const UINT64 place = PlaceOf(space, address, byte);
        std::erase_if(Cells, [place](const Cell& cell) { return cell.Place == place; });
        Cells.push_back({place, static_cast<UINT8>(value >> (8 * byte))});
    }
}
