// A whole machine with something for every tool to work on: a USB stick for profiles, screenshots and the driver
// copy, a support CD with a RAID driver, a ROM file that the firmware update offers, and a flash part that takes it.
// It opens setup at any of the places where a user starts, by the keys that a user would press.
#pragma once

#include "platform/board/flash/flash_part.h"
#include "protocols/flash_utility.h"
#include "tests/host/support/setup_test.h"

namespace host {

// A flash part that keeps only which blocks have been written: the tests look at what the user is told, not at the
// image.
class BlankFlashPart final : public FlashPart {
public:
    EFI_STATUS WriteBlock(UINTN offset, Bytes block) override;

    bool IsWhollyWritten() const { return std::ranges::all_of(Written, std::identity{}); }
    void Erase() { std::ranges::fill(Written, false); }

    Fault Writes{EFI_DEVICE_ERROR};

private:
    std::vector<bool> Written = std::vector<bool>(ROM_IMAGE_SIZE / FLASH_BLOCK_SIZE);
};

enum class Place {
    ADVANCED_PAGES,
    EASY_MODE,
    FAN_TUNING,
    DRAM_EDITOR,
    RGB_LED,
    USER_PROFILES,
    DRIVER_COPY,
    FIRMWARE_UPDATE,
};
constexpr int PLACE_COUNT = 8;

const char* NameOf(Place place);

class SurvivalTest : public SetupTest {
public:
    SurvivalTest();

    // Enters setup, and goes to `place` from there.
    void Begin(Place place, Size screen = {1024, 768});

    MemoryDisk& Stick;
    MemoryDisk& SupportCd;
    BlankFlashPart Flash;

private:
    // The board's flash engine checks a ROM's signature against the key of the running firmware, which this build
    // lacks; the sample ROM passes as signed.
    void AcceptUnsignedImages();
};

} // namespace host
