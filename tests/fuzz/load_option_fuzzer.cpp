// A Boot#### value, which any operating system can write, from its bytes to the search for its image.
#include "boot/boot_option.h"
#include "boot/image_search.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"

namespace {

host::Firmware& MachineWithOneLoader() {
    static host::Firmware machine;
    const HardDriveNode partition{.PartitionNumber = 1, .SignatureType = SIGNATURE_TYPE_GUID};
    machine.AddDisk(host::Path::Sata(0).Add(partition)).Put(DEFAULT_BOOT_FILE, machine.Images.Program([](const auto&) {
        return EFI_SUCCESS;
    }));
    return machine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware& machine = MachineWithOneLoader();
    const auto option = ParseLoadOption({data, size});
    if (!option) {
        return 0;
    }
    const UINTN textSize = (option->Description.size() + 1) * sizeof(CHAR16);
    Require(sizeof(UINT32) + sizeof(UINT16) + textSize + option->FilePath.AsBytes().size() +
                option->FurtherPaths.size() + option->OptionalData.size() ==
            size);
    if (const auto image = LoadBootImage(option->FilePath)) {
        Require(!IsError(machine.Images.UnloadImage(*image)));
    }
    Require(machine.Images.LoadedImages() == 1);
    return 0;
}
