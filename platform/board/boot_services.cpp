#include "platform/board/boot_services.h"

#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/boot_failure_state.h"
#include "protocols/boot_notify.h"
#include "protocols/legacy_region_copy.h"
#include "protocols/reset_type.h"
#include "uefi/copy_bytes.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

#include <array>

namespace {

EFI_STATUS EFIAPI BeforeBoot() {
    LogBoard(u"before boot");
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AfterBoot() {
    LogBoard(u"after boot");
    return EFI_SUCCESS;
}

// The emulator's own legacy region holds its flash, so these stand in for it. Each attempt to boot copies the same
// records again, and they go where they went before.
struct LegacySlot {
    alignas(16) std::array<UINT8, 64> Bytes;
    const void* Source;
};
std::array<LegacySlot, 4> gLegacySlots;

EFI_STATUS EFIAPI CopyToLegacyRegion(const void* source, UINTN alignment, UINTN size, LegacyRegionBlock* copy) {
    const auto slot = std::ranges::find_if(
        gLegacySlots, [source](const LegacySlot& each) { return each.Source == source || each.Source == nullptr; });
    if (slot == gLegacySlots.end() || size > slot->Bytes.size() || alignment > alignof(LegacySlot)) {
        return EFI_OUT_OF_RESOURCES;
    }
    slot->Source = source;
    CopyWhatFits({static_cast<const UINT8*>(source), size}, slot->Bytes);
    if (copy != nullptr) {
        *copy = {slot->Bytes.data(), size};
    }
    LogBoard(u"legacy region: %d bytes at %p", size, static_cast<const void*>(slot->Bytes.data()));
    return EFI_SUCCESS;
}

void EFIAPI AskResetType(EFI_EVENT /*event*/, void* /*context*/) {
    if (auto* protocol = FindProtocol<ResetTypeProtocol>()) {
        LogBoard(u"reset type %d", protocol->GetResetType(EfiResetCold));
    }
}

} // namespace

EFI_STATUS InstallBootFailureState() {
    static BootFailureStateProtocol state;
    CopyWhatFits(BoardBytes("boot_failure").value_or(std::vector<UINT8>{}), MutableBytesOf(state));
    return InstallOnNewHandle(state);
}

EFI_STATUS InstallBootNotify() {
    static BootNotifyProtocol notify{BeforeBoot, AfterBoot};
    return InstallOnNewHandle(notify);
}

EFI_STATUS InstallLegacyRegion() {
    static LegacyRegionCopyProtocol region{.Copy = CopyToLegacyRegion};
    return InstallOnNewHandle(region);
}

EFI_STATUS WatchResetType() {
    static Event arrival;
    arrival = TRY(Event::OnProtocol(ResetTypeProtocol::Guid, AskResetType));
    return EFI_SUCCESS;
}
