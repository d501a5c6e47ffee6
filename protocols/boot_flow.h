// How the platform steers and follows the way from POST to a boot: requests, signals, and who boots in which mode.
#pragma once

#include "uefi/status.h"

// BootFlow: a 32-bit request with boot-service access alone, so that it lasts for one boot. Absent means
// BOOT_FLOW_NORMAL; a copy with other attributes is no request, and the driver deletes it.
inline constexpr EFI_GUID BootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
// TPMBootFlow: the same, written by the board's own code without runtime access; the driver makes a stored one last
// for one boot. Unless it is zero it goes before BootFlow, until the first hand-shake of the boot returns.
inline constexpr EFI_GUID TpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

enum BootFlow : UINT32 {
    BOOT_FLOW_NORMAL = 0,
    // The three pages are named after the class of their formset. The first keeps the machine in setup until a reset.
    BOOT_FLOW_PAGE_F00C = 1,
    BOOT_FLOW_PAGE_40 = 2,
    BOOT_FLOW_PAGE_79 = 9,
    BOOT_FLOW_ENTER_SETUP = 4,
    BOOT_FLOW_NO_SETUP = 5,
    BOOT_FLOW_BOOT_MENU = 6,
    // No wait; BootLaunchProtocol boots the first option, and the hand-shake returns.
    BOOT_FLOW_FIRST_OPTION_ONLY = 7,
    BOOT_FLOW_HOT_KEY_BOOT = 0xA,
    BOOT_FLOW_FLASH_UPDATE = 0xB,
    BOOT_FLOW_HOOK_11 = 0x1002,
    BOOT_FLOW_HOOK_12 = 0x1003,
    BOOT_FLOW_OEM_HOT_KEY = 0x1005,
};

// Needed only by a platform that asks for BOOT_FLOW_FIRST_OPTION_ONLY. BootCurrent names the option.
struct BootLaunchProtocol {
    static constexpr EFI_GUID Guid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

    EFI_STATUS(EFIAPI* Boot)();
};
static_assert(sizeof(BootLaunchProtocol) == 8);

// Each of these is installed and removed at once, so a driver listens with a protocol notification.
inline constexpr EFI_GUID PostWaitStartEventGuid = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr EFI_GUID PostWaitEndEventGuid = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
// A driver has asked for the text screen in place of the logo.
inline constexpr EFI_GUID PostScreenSwitchEventGuid = "B4D311E6-721D-4051-956D-2410C1D789AA"_guid;
// A UEFI image is about to be started.
inline constexpr EFI_GUID BootLaunchEventGuid = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
// What was started has returned.
inline constexpr EFI_GUID BootReturnEventGuid = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
// The first attempt of a walk through BootOrder is over.
inline constexpr EFI_GUID FirstBootReturnEventGuid = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;
// No disk's default file has booted, and the application below is next.
inline constexpr EFI_GUID DefaultBootEventGuid = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;

// The application, in any firmware volume, that is the last thing tried in first-option-only mode.
inline constexpr EFI_GUID LastResortFileGuid = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// BbsPopupCalled: 32 bits with boot-service access, written before each boot from the boot menu.
inline constexpr EFI_GUID BbsPopupCalledGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr UINT32 BBS_POPUP_CALLED = 0x55AA55AA;
