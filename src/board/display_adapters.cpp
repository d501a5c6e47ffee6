#include "board/display_adapters.h"

#include "board/pci_function.h"

#include <array>

namespace {

// The first function of the bus behind each of the board's graphics slots, in the order in which they are tried. The
// processor's own graphics, at device 2 of bus 0, is left out on purpose.
constexpr PciFunction SLOTS[] = {{1}, {2}, {0x16}, {0x17}, {0x0B}, {0x08}};

constexpr UINT16 CLASS_DISPLAY = 0x0300;
constexpr UINT16 CLASS_PCI_BRIDGE = 0x0604;
constexpr UINT16 SECONDARY_BUS = 0x19;
constexpr UINT8 DEVICES_PER_BUS = 32;

using VisitedBuses = std::array<bool, 256>;

UINT8 CountBehindBridge(PciFunction bridge, VisitedBuses& visited) {
    const auto bus = bridge.Read<UINT8>(SECONDARY_BUS);
    // Bus 0 is what a bridge names until it has been given a number.
    if (bus == 0 || std::exchange(visited[bus], true)) {
        return 0;
    }
    UINT8 count = 0;
    for (PciFunction child{bus}; child.Device < DEVICES_PER_BUS; ++child.Device) {
        if (child.Class() == CLASS_DISPLAY) {
            return count + 1;
        }
        if (child.Class() == CLASS_PCI_BRIDGE) {
            count += CountBehindBridge(child, visited);
        }
    }
    return count;
}

} // namespace

// An absent function reads as all ones, which is neither class.
UINT8 CountDisplayAdapters() {
    VisitedBuses visited{};
    for (const PciFunction slot : SLOTS) {
        if (slot.Class() == CLASS_DISPLAY) {
            return 1;
        }
        if (const UINT8 count = slot.Class() == CLASS_PCI_BRIDGE ? CountBehindBridge(slot, visited) : 0) {
            return count;
        }
    }
    return 0;
}
