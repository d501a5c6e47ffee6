#include "tests/host/flash/rom_samples.h"
#include "tests/host/support/firmware_test.h"
#include "tools/flash/rom_scan.h"
#include "uefi/protocol.h"

namespace {

using RomFormat = host::FirmwareTest;

TEST_F(RomFormat, AFileIsTakenOnlyWhenAWholeImageLiesInsideIt) {
    const ByteVector blank(32);
    const auto damaged = [](UINTN at, bool keepSum) {
        ByteVector trailer = Trailer(100);
        ++trailer[at];
        trailer[31] += keepSum ? 1 : 0;
        return trailer;
    };
    const struct {
        UINT64 Size;
        ByteVector Head, Tail;
        std::optional<UINT64> Offset;
    } cases[] = {
        {ROM_IMAGE_SIZE, blank, Trailer(5), 0},
        {ROM_IMAGE_SIZE, CapsuleHeader(0), blank, 0},
        {ROM_IMAGE_SIZE, CapsuleHeader(32), Trailer(5)},
        {ROM_IMAGE_SIZE - 1, blank, Trailer(0)},
        {ROM_IMAGE_SIZE + 1, blank, blank},
        {ROM_IMAGE_SIZE + 2048, CapsuleHeader(2048), Trailer(5), 2048},
        {ROM_IMAGE_SIZE + 2047, CapsuleHeader(2048), blank},
        {ROM_IMAGE_SIZE + 132, blank, Trailer(100), 100},
        {ROM_IMAGE_SIZE + 133, blank, Trailer(100), 100},
        {ROM_IMAGE_SIZE + 131, blank, Trailer(100)},
        {ROM_IMAGE_SIZE + 132, blank, Trailer(0xFFFFFFFF)},
        {ROM_IMAGE_SIZE + 132, blank, damaged(3, true)},
        {ROM_IMAGE_SIZE + 132, blank, damaged(9, true)},
        {ROM_IMAGE_SIZE + 132, blank, damaged(31, false)},
    };
    for (const auto& each : cases) {
        const auto offset = AdjustPackImage(each.Size, each.Head, each.Tail);
        EXPECT_EQ(offset ? std::optional{*offset} : std::nullopt, each.Offset) << "case " << &each - cases;
    }
}

TEST_F(RomFormat, TheHighestIdentityDecidesAndMustAcceptTheRunningFirmware) {
    static BoardInfoProtocol board{.Identity{{'$', 'S', 'I', 'G'}, {}, {'B'}, 'P', 2, 9, 'Z'}};
    ASSERT_EQ(InstallOnNewHandle(board), EFI_SUCCESS);
    ByteVector image(ROM_IMAGE_SIZE);
    const auto put = [&image](UINTN at, char id, UINT8 minor, char suffix, UINT8 requiredMinor) {
        Poke(image, at, ElementBytes(std::string_view{"$SIG"}));
        image[at + 10] = id;
        Poke(image, at + 42, ByteVector{'L', 2, minor, static_cast<UINT8>(suffix)});
        Poke(image, at + 55, ByteVector{2, requiredMinor});
    };

    put(0xFFF001, 'B', 5, '0', 9);
    EXPECT_EQ(FormatRomVersion(u"\\A", *CheckRomImage(image)), u"\\A (L2.05)");
    EXPECT_FALSE(IsSameOrNewer(image));
    put(0xFFF103, 'B', 30, '1', 9);
    EXPECT_EQ(FormatRomVersion(u"\\A", *CheckRomImage(image)), u"\\A (L2.301)");
    EXPECT_TRUE(IsSameOrNewer(image));
    put(0xFFF200, 'B', 30, 0, 10);
    EXPECT_EQ(CheckRomImage(image).Status(), EFI_INCOMPATIBLE_VERSION);
    put(0xFFFFC0, 'X', 40, 0, 0);
    EXPECT_EQ(CheckRomImage(image).Status(), EFI_NOT_FOUND);
}

TEST(ScannedPath, IsShortenedOnlyWhenItsNameStillFits) {
    const String folder = u"\\" + String(50, u'd');
    EXPECT_EQ(ShortenScannedPath(folder + u"\\A.ROM"), folder.substr(0, 37) + u"...\\A.ROM");
    EXPECT_EQ(ShortenScannedPath(folder + u"\\" + String(42, u'n')), u"...\\" + String(42, u'n'));
    EXPECT_EQ(ShortenScannedPath(folder + u"\\" + String(43, u'n')), std::nullopt);
}

} // namespace
