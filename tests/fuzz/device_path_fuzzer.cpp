// A device path, which any operating system can write, through everything that gives it a name.
#include "boot/bbs_names.h"
#include "boot/drive_names.h"
#include "boot/load_option_list.h"
#include "core/device_names.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware machine;
    [[maybe_unused]] static const auto& disk = machine.AddDisk(host::Path::Sata(0));
    [[maybe_unused]] static const auto& partition = machine.AddDisk(
        host::Path::Sata(0).Add(HardDriveNode{.PartitionNumber = 1, .SignatureType = SIGNATURE_TYPE_GUID}));

    const auto path = DevicePath::Parse({data, size});
    if (!path) {
        return 0;
    }
    Require(DevicePathToText(*path).size() < 512);
    Require(DevicePathDisplayText(*path, size % 2 == 0).size() <= MAX_BBS_NAME_LENGTH);
    gBootOptionList.Options = {{.Description = u"System", .FilePath = *path}};
    AnnotateBootOptionNames();
    Require(gBootOptionList.Options.front().Description.starts_with(u"System"));
    return 0;
}
