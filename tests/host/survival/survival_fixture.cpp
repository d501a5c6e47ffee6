#include "tests/host/survival/survival_fixture.h"

#include "protocols/board_info.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/flash/rom_samples.h"
#include "uefi/protocol.h"

namespace host {

EFI_STATUS BlankFlashPart::WriteBlock(UINTN offset, Bytes /*block*/) {
    TRY(Writes.Next());
    Written.at(offset / FLASH_BLOCK_SIZE) = true;
    return EFI_SUCCESS;
}

const char* NameOf(Place place) {
    constexpr const char* NAMES[PLACE_COUNT]{"advanced pages", "easy mode",     "fan tuning",  "DRAM editor",
                                             "RGB LED",        "user profiles", "driver copy", "firmware update"};
    return NAMES[static_cast<int>(place)];
}

SurvivalTest::SurvivalTest()
    : Stick{Machine.AddDisk(Path::Usb(1))}, SupportCd{Machine.AddDisk(Path::Sata(0).Add(CdromNode{}))} {
    SupportCd.Put(u"SATADRV\\X64\\RAID.SYS", ByteVector(3000, 7));
    SupportCd.Put(u"SATADRV\\X64\\RAID.INF", ByteVector(200, 8));
    gFlashPart = &Flash;
    InstallPlatform();
    ByteVector image(ROM_IMAGE_SIZE, 0x11);
    FirmwareIdentity identity = FindProtocol<BoardInfoProtocol>()->Identity;
    identity.VersionMinor = 99;
    Poke(image, ROM_IMAGE_SIZE - 100, BytesOf(identity));
    Stick.Put(u"\\M41QV.ROM", image);
}

void SurvivalTest::AcceptUnsignedImages() {
    if (auto* engine = FindProtocol<FlashUtilityProtocol>()) {
        engine->CheckSecureFlash = [](UINT8**, UINT64*, UINT8**) EFIAPI { return EFI_SUCCESS; };
    }
}

void SurvivalTest::Begin(Place place, Size screen) {
    if (place == Place::EASY_MODE) {
        EnterEasyMode(screen);
    } else {
        EnterSetup(screen);
    }
    AcceptUnsignedImages();
    switch (place) {
    case Place::ADVANCED_PAGES:
    case Place::EASY_MODE:
        break;
    case Place::FAN_TUNING:
        OpenTab("Monitor");
        Open("Ventaro Tuning");
        break;
    case Place::DRAM_EDITOR:
        OpenTab("Overclock");
        Open("DRAM Configuration");
        Open("DRAM Tunora");
        break;
    case Place::RGB_LED:
        OpenTab("Tool");
        Open("RGB LED");
        break;
    case Place::USER_PROFILES:
        OpenTab("Tool");
        Open("User Profiles");
        break;
    case Place::DRIVER_COPY:
        OpenTab("Tool");
        Open("Copy RAID Driver");
        break;
    case Place::FIRMWARE_UPDATE:
        OpenTab("Tool");
        Open("Zentry Flash");
        break;
    }
}

} // namespace host
