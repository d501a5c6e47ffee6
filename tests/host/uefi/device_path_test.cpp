#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/device_path.h"

namespace {

using host::ByteVector;
using host::Path;
using host::ToVector;
using DevicePaths = host::FirmwareTest;

TEST_F(DevicePaths, MalformedOnesAreRefused) {
    const ByteVector cases[] = {
        {},
        {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},       // a node of length 0
        {1, 1, 3, 0, 0x7F, 0xFF, 4, 0},       // shorter than its header
        {1, 1, 6, 0, 0, 0},                   // no end
        {1, 1, 0x40, 0, 0x7F, 0xFF, 4, 0},    // longer than the data
        {1, 1, 6, 0, 0, 0, 0x7F, 0x01, 4, 0}, // only an instance ends
    };
    for (const ByteVector& bytes : cases) {
        EXPECT_EQ(DevicePath::Parse(bytes).Status(), EFI_INVALID_PARAMETER);
    }
    EXPECT_FALSE(DevicePath::Parse(ByteVector{1, 1, 5, 0, 0, 0x7F, 0xFF, 4, 0})->Find<PciNode>());
}

TEST_F(DevicePaths, AreCutAndJoinedByNodes) {
    const Path disk = Path::Usb(3);
    EFI_HANDLE handle = Machine.Handles.InstallPath(disk);
    const DevicePath file = BuildFileDevicePath(handle, u"\\A.EFI");

    EXPECT_EQ(ToVector(file.AsBytes()), ToVector(disk.File(u"\\A.EFI")));
    EXPECT_EQ(ToVector(file.Parent().AsBytes()), ToVector(disk));
    EXPECT_EQ(AppendDevicePath(file.Prefix(2), file.Suffix(2)), file);
    EXPECT_EQ(file.Find<UsbNode>()->ParentPortNumber, 3);
    EXPECT_EQ(ToVector(AppendDevicePath({}, {}).AsBytes()), ToVector(Path{}));

    const auto located = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::Guid, file);
    EXPECT_EQ(located->Handle, handle);
    EXPECT_EQ(located->Remaining, BuildFileDevicePath(nullptr, u"\\A.EFI"));
}

} // namespace
