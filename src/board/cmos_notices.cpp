#include "board/cmos_notices.h"

#include "board/post_notice.h"
#include "core/board_info.h"
#include "core/hardware.h"
#include "core/post_state.h"
#include "post/post_manager.h"
#include "protocols/cmos_token.h"
#include "strings/board_hooks.h"
#include "uefi/drive_info.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_input.h"

#include <algorithm>

namespace {

// A disk of exactly this size marks a machine that runs unattended.
constexpr UINT64 MARKER_DISK_SIZE = 32 << 20;

// In bytes; 0 for a packet device.
UINT64 AtaDiskSize(Bytes identify) {
    const bool isPacketDevice = (IDENTIFY_GENERAL_CONFIGURATION.Get(identify) & IDENTIFY_PACKET_DEVICE) != 0;
    const bool has48BitAddresses = (IDENTIFY_COMMAND_SETS_SUPPORTED.Get(identify) & IDENTIFY_48_BIT_ADDRESSES) != 0;
    const bool hasLongSectors =
        (IDENTIFY_SECTOR_SIZE_INFO.Get(identify) & IDENTIFY_SECTOR_SIZE_MASK) == IDENTIFY_LONG_SECTORS;
    const UINT64 sectors =
        has48BitAddresses ? IDENTIFY_SECTORS_48_BIT.Get(identify) : IDENTIFY_SECTORS_28_BIT.Get(identify);
    const UINT64 sectorSize = hasLongSectors ? UINT64{2} * IDENTIFY_LOGICAL_SECTOR_WORDS.Get(identify) : 512;
    return isPacketDevice ? 0 : sectors * sectorSize;
}

bool FindDiskOfExactSize() {
    return std::ranges::any_of(HandlesWith<EFI_DISK_INFO_PROTOCOL>(), [](EFI_HANDLE handle) {
        auto* disk = FindProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
        if (disk == nullptr) {
            return false;
        }
        const Result<IdentifyData> identify = ReadIdentifyData(*disk);
        return identify && AtaDiskSize(*identify) == MARKER_DISK_SIZE;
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
        RequestSetup();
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
    auto* cmos = FindProtocol<CmosTokenProtocol>();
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
    if (auto* cmos = FindProtocol<CmosTokenProtocol>()) {
        Ignore(cmos->Write(cmos, CMOS_TOKEN_START_STATE, 0));
    }
}
