#include "board/cmos_notices.h"

#include "board/post_notice.h"
#include "core/board_info.h"
#include "core/hardware.h"
#include "core/post_state.h"
#include "post/post_manager.h"
#include "protocols/cmos_token.h"
#include "protocols/setup_field.h"
#include "strings/board_hooks.h"
#include "uefi/protocol.h"
#include "uefi/protocols/disk_info.h"
#include "uefi/protocols/text_input.h"

#include <algorithm>
#include <array>

namespace {

// A disk of exactly this size marks a machine that runs unattended.
constexpr UINT64 MARKER_DISK_SIZE = 32 << 20;

template <typename T>
constexpr SetupField<T> IdentifyWord(UINTN word) {
    return {2 * word};
}

// In bytes; 0 for a packet device.
UINT64 AtaDiskSize(Bytes identify) {
    const bool isPacketDevice = (IdentifyWord<UINT16>(0).Get(identify) & 0x8000) != 0;
    const bool has48BitAddresses = (IdentifyWord<UINT16>(83).Get(identify) & 0x0400) != 0;
    const bool hasLongSectors = (IdentifyWord<UINT16>(106).Get(identify) & 0xD000) == 0x5000;
    const UINT64 sectors =
        has48BitAddresses ? IdentifyWord<UINT64>(100).Get(identify) : IdentifyWord<UINT32>(60).Get(identify);
    const UINT64 sectorSize = hasLongSectors ? UINT64{2} * IdentifyWord<UINT32>(117).Get(identify) : 512;
    return isPacketDevice ? 0 : sectors * sectorSize;
}

bool FindDiskOfExactSize() {
    return std::ranges::any_of(HandlesWith<EFI_DISK_INFO_PROTOCOL>(), [](EFI_HANDLE handle) {
        auto* disk = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
        alignas(UINT16) std::array<UINT8, 512> identify{};
        UINT32 size = identify.size();
        return !IsError(disk->Identify(disk, identify.data(), &size)) && AtaDiskSize(identify) == MARKER_DISK_SIZE;
    });
}

void ShowBlankLine() {
    Ignore(ShowPostMessage(u" "));
}

void Prompt(EFI_STRING_ID notice) {
    Ignore(gPostManager.SwitchToPostScreen());
    ShowBlankLine();
    ShowPostLine(notice);
    ShowPostLine(STR_SETUP_OR_CONTINUE);
    const PostKeysOnHold hold;
    NoticeInput answer = NoticeInput::None;
    while (answer == NoticeInput::None) {
        answer = WaitForNoticeInput();
    }
    if (answer == NoticeInput::EnterSetup) {
        gEnterSetupFlag = true;
    }
}

constexpr Port<UINT8> SUPER_IO_INDEX{0x2E};
constexpr Port<UINT8> SUPER_IO_DATA{0x2F};

// Keeps the Super I/O in its configuration mode, with one register selected.
class SuperIoRegister {
public:
    explicit SuperIoRegister(UINT8 index) {
        SUPER_IO_INDEX.Write(ENTER);
        SUPER_IO_INDEX.Write(ENTER);
        SUPER_IO_INDEX.Write(index);
    }
    SuperIoRegister(const SuperIoRegister&) = delete;
    SuperIoRegister& operator=(const SuperIoRegister&) = delete;
    ~SuperIoRegister() { SUPER_IO_INDEX.Write(LEAVE); }

    const Port<UINT8>* operator->() const { return &SUPER_IO_DATA; }

private:
    static constexpr UINT8 ENTER = 0x87;
    static constexpr UINT8 LEAVE = 0xAA;
};

// The driver has no use for the values: the accesses are for the board's sake.
void ReadWakeKeyBytes() {
    constexpr UINT8 BYTES = 8;
    constexpr UINT8 LOGICAL_DEVICE = 0x07;
    constexpr UINT8 POWER_MANAGEMENT_DEVICE = 0x0A;
    constexpr UINT8 WAKE_KEY_INDEX = 0xE1;
    constexpr UINT8 WAKE_KEY_DATA = 0xE2;

    for (UINT8 index = 0; index < BYTES; ++index) {
        ReadCmosToken(CMOS_TOKEN_WAKE_KEY + CMOS_TOKEN_STEP * index);
    }
    SuperIoRegister {
        LOGICAL_DEVICE
    } -> Write(POWER_MANAGEMENT_DEVICE);
    for (UINT8 index = 0; index < BYTES; ++index) {
        SuperIoRegister {
            WAKE_KEY_INDEX
        } -> Write(index);
        Ignore(SuperIoRegister { WAKE_KEY_DATA } -> Read());
    }
}

} // namespace

void ShowCmosNotices() {
    auto* cmos = LocateProtocol<CmosTokenProtocol>();
    if (cmos == nullptr || FindDiskOfExactSize()) {
        return;
    }
    const bool clockNotSet = ReadCmosToken(CMOS_TOKEN_CLOCK_STATE) == CMOS_CLOCK_NOT_SET;
    const bool defaultsLoaded = ReadCmosToken(CMOS_TOKEN_DEFAULTS_STATE) == CMOS_DEFAULTS_LOADED;
    if ((clockNotSet || defaultsLoaded) && gST->ConIn != nullptr) {
        Prompt(clockNotSet ? STR_CMOS_CLOCK_NOT_SET : STR_DEFAULTS_WERE_LOADED);
        for (const UINT16 token : {CMOS_TOKEN_CLOCK_STATE, CMOS_TOKEN_DEFAULTS_STATE, CMOS_TOKEN_NOTICE_STATE}) {
            Ignore(cmos->Write(cmos, token, 0));
        }
    }
    ReadWakeKeyBytes();
    ShowBlankLine();
}

void ClearCmosToken8300() {
    if (auto* cmos = LocateProtocol<CmosTokenProtocol>()) {
        Ignore(cmos->Write(cmos, CMOS_TOKEN_START_STATE, 0));
    }
}
