#include "platform/boot/boot_stage.h"

#include "platform/board/board.h"
#include "platform/board/trace.h"
#include "platform/boot/board_requests.h"
#include "platform/boot/boot_options.h"
#include "platform/boot/fast_boot.h"
#include "platform/console/console_control.h"
#include "platform/console/consoles.h"
#include "platform/console/mode_table.h"
#include "platform/emulator/diagnostics.h"
#include "platform/emulator/emulated_flash.h"
#include "protocols/post_manager.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/pci_io.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/standard_protocols/text_output.h"

namespace {

struct EFI_BDS_ARCH_PROTOCOL {
    static constexpr EFI_GUID Guid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

    void(EFIAPI* Entry)(EFI_BDS_ARCH_PROTOCOL* self);
};

// The emulator's ACPI tables, which describe the PCI resources, are installed on this signal.
constexpr EFI_GUID ROOT_BRIDGES_CONNECTED_GROUP = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;
constexpr EFI_GUID END_OF_DXE_GROUP = "02CE967A-DD7E-4FFC-9EE7-810CF0470880"_guid;

void Connect(const std::vector<EFI_HANDLE>& handles, bool withChildren) {
    for (EFI_HANDLE handle : handles) {
        Ignore(gBS->ConnectController(handle, nullptr, nullptr, withChildren));
    }
}

void ConnectDevices() {
    Connect(HandlesWith<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>(), false);
    Ignore(SignalEventGroup(ROOT_BRIDGES_CONNECTED_GROUP));
    Ignore(SignalEventGroup(END_OF_DXE_GROUP));
    Ignore(NameKeyboards());
    Connect(HandlesWith<EFI_PCI_IO_PROTOCOL>(), true);
    Ignore(ConnectDisplay());
    Ignore(PublishTextModeTable());
}

[[noreturn]] void StopWithoutSetupDriver() {
    Ignore(gST->ConOut->OutputString(gST->ConOut, u"The setup driver did not start. Press a key to restart.\r\n"));
    UINTN index = 0;
    Ignore(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index));
    gRT->ResetSystem(EfiResetCold, EFI_NOT_STARTED, 0, nullptr);
    std::unreachable();
}

void EFIAPI Enter(EFI_BDS_ARCH_PROTOCOL* /*self*/) {
    TraceTextConsole();
    Ignore(JoinConsoleHandles());
    ConnectDevices();
    Trace("platform", "consoles connected");

    AttachEmulatedFlash();
    InstallBoardForDevices();
    Ignore(RefreshBootOptions());
    Ignore(InstallFastBoot());
    Ignore(WriteBoardRequests());
    // The power-on screen starts when this arrives. It comes last because a prompt there may wait for a key.
    Ignore(InstallConsoleControl());

    auto* postManager = FindProtocol<PostManagerProtocol>();
    if (postManager == nullptr) {
        StopWithoutSetupDriver();
    }
    for (;;) {
        Trace("platform", "hand-shake");
        Ignore(postManager->HandShake());
    }
}

EFI_BDS_ARCH_PROTOCOL gBootStage{Enter};

} // namespace

EFI_STATUS InstallBootStage() {
    return InstallOnNewHandle(gBootStage);
}
