// A UEFI firmware inside the process. Making one sets gST, gBS, gRT and gImageHandle, so driver code can be called at
// once; there is one at a time. Its services are public members, through which a test prepares the machine, makes it
// fail, and sees what was done to it.
#pragma once

#include "tests/host/firmware/config_router.h"
#include "tests/host/firmware/console_switch.h"
#include "tests/host/firmware/debug_log.h"
#include "tests/host/firmware/firmware_volume.h"
#include "tests/host/firmware/graphics_display.h"
#include "tests/host/firmware/hii_font_service.h"
#include "tests/host/firmware/hii_string_service.h"
#include "tests/host/firmware/image_loader.h"
#include "tests/host/firmware/memory_disk.h"
#include "tests/host/firmware/memory_pool.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/firmware/processor.h"
#include "tests/host/firmware/real_time_clock.h"
#include "tests/host/firmware/text_console.h"
#include "tests/host/firmware/variable_store.h"
#include "tests/host/firmware/virtual_keyboard.h"
#include "uefi/standard_protocols/status_code.h"
#include "uefi/standard_protocols/unicode_collation.h"

namespace host {

struct StatusCode {
    EFI_STATUS_CODE_TYPE Type;
    EFI_STATUS_CODE_VALUE Value;

    friend bool operator==(const StatusCode&, const StatusCode&) = default;
};

class Firmware {
public:
    // The file of Volume that gImageHandle was loaded from.
    static constexpr EFI_GUID DRIVER_FILE = "0B7E5C21-64D3-4F8A-9C15-7A20E3D8B946"_guid;

    // The consoles are connected. Of variables there is only PlatformLang, with "en-US".
    Firmware();
    ~Firmware();
    Firmware(const Firmware&) = delete;
    Firmware& operator=(const Firmware&) = delete;

    static Firmware& Current();

    // Text input and output, graphics output and console control. A board loads the driver before they exist.
    void ConnectConsoles();
    void DisconnectConsoles();

    MemoryDisk& AddDisk(Bytes path) { return Disks.emplace_back(Handles, path); }
    FirmwareVolume& AddVolume(const EFI_GUID& name) { return OtherVolumes.emplace_back(Handles, name); }
    EFI_STATUS InstallConfigurationTable(const EFI_GUID* guid, void* table);

    MemoryPool Pool;
    EventScheduler Events;
    StepScript Script{Events};
    Processor Cpu{Events};
    HandleDatabase Handles{Events};
    VariableStore Variables;
    RealTimeClock Clock{Events};
    ImageLoader Images{Handles};
    FirmwareVolume Volume{Handles, "5E9D27B4-C138-46A0-8F72-3B64D0A1C5E9"_guid};

    TextConsole Console;
    VirtualKeyboard Keyboard{Events, Script};
    GraphicsDisplay Display;
    ConsoleSwitch ConsoleControl;

    HiiDatabase Hii;
    HiiStringService HiiStrings{Hii};
    HiiFontService HiiFont;
    ConfigRouter Routing{Handles};

    DebugLog Log;
    std::vector<StatusCode> StatusCodes;
    // Set by ResetSystem, which does not return: see Processor.
    std::optional<EFI_RESET_TYPE> LastReset;

    // A test may replace a member of these.
    EFI_BOOT_SERVICES BootServices;
    EFI_RUNTIME_SERVICES RuntimeServices;
    EFI_SYSTEM_TABLE SystemTable;

private:
    EFI_STATUS_CODE_RUNTIME_PROTOCOL StatusCodeSink;
    EFI_UNICODE_COLLATION2_PROTOCOL Collation;
    std::vector<EFI_CONFIGURATION_TABLE> ConfigurationTables;
    std::list<MemoryDisk> Disks;
    std::list<FirmwareVolume> OtherVolumes;
};

} // namespace host
