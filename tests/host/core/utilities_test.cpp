#include "core/browser_data.h"
#include "core/device_names.h"
#include "core/hex_strings.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/standard_protocols/component_name.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/text.h"

namespace {

using host::ByteVector;
using host::Path;
using Utilities = host::FirmwareTest;

constexpr EFI_GUID ANY_GUID = "0A1B2C3D-0E5F-0718-092A-3B4C5D6E7F08"_guid;

TEST_F(Utilities, EachHexFormHasItsOwnOrderAndCase) {
    EXPECT_EQ(host::ToVector(*HexStringToBuffer(u"1A2&OFFSET")), (ByteVector{0xA2, 0x01}));
    EXPECT_EQ(ToUtf8(HexStringToCharString(u"0041004a&")), "AJ");
    EXPECT_EQ(ToUtf8(BufferToHexString(ByteVector{0xA2, 0x0B})), "0BA2");
    EXPECT_EQ(ToUtf8(BytesToHexString(ByteVector{0xA2, 0x0B})), "a20b");
    EXPECT_EQ(ToUtf8(CharStringToHexString(u"J日")), "004a65e5");
    EXPECT_EQ(ToUtf8(ValueToConfigString(BytesOf(u"JKL"))), "0000004C004B004A");
    EXPECT_EQ(ToUtf8(ValueToConfigString(BytesOf(u"JKLM"))), "004A004B004C004D");
}

TEST_F(Utilities, APathBecomesAShortText) {
    const HardDriveNode gpt{.PartitionNumber = 2, .Signature = ANY_GUID, .SignatureType = SIGNATURE_TYPE_GUID};
    const HardDriveNode mbr{.PartitionNumber = 1, .Signature = ANY_GUID, .SignatureType = SIGNATURE_TYPE_MBR};
    const std::pair<Path, std::string> cases[] = {
        {Path{}.Add(AcpiNode{}), ""},
        {Path::Pci(0x1F, 3).Add(AtapiNode{1, 0}), "PCI(1F|3)\\ATA(Sec,Ma)\\"},
        {Path::Usb(10).Add(mbr).File(u"\\A.EFI"), "PCI(14|0)\\USB(a,0)\\HD(Part1,Sig0A1B2C3D)\\A.EFI"},
        {Path{}.Add(gpt), "HD(Part2,Sig0a1b2c3d-0e5f-0718-092a-3b4c5d6e7f08)"},
        {Path{}.Add(SataNode{}), "DevicePath(Type 3, SubType 12)"},
        {Path{}.Add(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, ByteVector{1}), "DevicePath(Type 4, SubType 1)"},
        {Path{}.File(String(600, u'x')), std::string(511, 'x')},
    };
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(ToUtf8(DevicePathToText(*DevicePath::Parse(path))), text);
    }
}

EFI_STATUS EFIAPI NameInShortEnglish(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE child, const CHAR8* language,
                                     const CHAR16** name) {
    *name = child != nullptr ? u"Disk" : u"Host adapter";
    return std::string_view{language} == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

TEST_F(Utilities, AControllerIsNamedByItsDriverOrByTheBusAboveIt) {
    EFI_COMPONENT_NAME2_PROTOCOL names{.GetControllerName = NameInShortEnglish};
    EFI_HANDLE driver = Machine.Handles.Install(names);
    EFI_HANDLE adapter = Machine.Handles.InstallPath(Path::Pci(0x14));
    EFI_HANDLE disk = Machine.Handles.InstallPath(Path::Usb(1));
    EFI_HANDLE stranger = Machine.Handles.InstallPath(Path::Usb(2));
    void* opened = nullptr;
    const EFI_GUID* path = &EFI_DEVICE_PATH_PROTOCOL::Guid;
    ASSERT_EQ(gBS->OpenProtocol(adapter, path, &opened, driver, adapter, EFI_OPEN_PROTOCOL_BY_DRIVER), EFI_SUCCESS);
    ASSERT_EQ(gBS->OpenProtocol(adapter, path, &opened, driver, disk, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
              EFI_SUCCESS);

    EXPECT_EQ(ToUtf8(*GetControllerName(adapter)), "Host adapter");
    EXPECT_EQ(ToUtf8(*GetControllerName(disk)), "Disk");
    EXPECT_FALSE(GetControllerName(stranger));
}

String gHeldValues;

EFI_STATUS EFIAPI LendValues(EFI_FORM_BROWSER2_PROTOCOL*, UINTN* size, CHAR16* results, BOOLEAN retrieve,
                             const EFI_GUID*, const CHAR16*) {
    if (gHeldValues.empty()) {
        return EFI_NOT_READY;
    }
    if (retrieve != 0) {
        return host::CopyOut(host::BytesWithTerminator(gHeldValues), size, results);
    }
    gHeldValues = ToUpper(StringView{results}.substr(StringView{results}.find(u"OFFSET")));
    return EFI_SUCCESS;
}

TEST_F(Utilities, BrowserDataTravelsAsConfigurationStrings) {
    EFI_FORM_BROWSER2_PROTOCOL browser{.BrowserCallback = LendValues};
    Machine.Handles.Install(browser);
    ByteVector value{9, 9, 9, 9};
    EXPECT_EQ(GetBrowserData(value, ANY_GUID, u"Setup"), EFI_NOT_READY);

    gHeldValues = u"OFFSET=0&WIDTH=1&VALUE=01&OFFSET=2&WIDTH=2&VALUE=0403";
    EXPECT_EQ(GetBrowserData(value, ANY_GUID, u"Setup"), EFI_SUCCESS);
    EXPECT_EQ(value, (ByteVector{1, 9, 3, 4}));
    EXPECT_EQ(SetBrowserData(ByteVector{0xA, 0xB, 0xC, 0xD}, ANY_GUID, u"Setup"), EFI_SUCCESS);
    EXPECT_EQ(ToUtf8(gHeldValues), "OFFSET=0&WIDTH=1&VALUE=0A&OFFSET=2&WIDTH=2&VALUE=0D0C");
}

} // namespace
