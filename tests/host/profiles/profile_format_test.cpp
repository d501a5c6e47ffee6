/*
 * Builds profile files, damages them or gives them odd sizes, and parses them back, to hold the
 * layout, the padding and the checksum in place. A file is a header of 0x55 bytes, then the blob,
 * then padding where the blob is short; its bytes add up to 0 modulo 256. Two further tests cover
 * the length limit of a joined blob and the description of directory entries that are no profiles.
 */
#include "storage/directory_listing.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/firmware_test.h"
#include "tools/profiles/profile_files.h"
#include "tools/profiles/profile_format.h"
#include "uefi/text.h"

#include <functional>
#include <numeric>

namespace {

using host::ByteVector;
using host::ToVector;
using namespace std::string_literals;

class ProfileFormatTest : public host::FirmwareTest {
public:
    ByteVector FileWith(UINTN blobSize) {
        return ToVector(*BuildProfileFile(Board, "Quiet", ByteVector(blobSize, 0xA7)));
    }

    BoardInfoProtocol Board{
        .Identity = {.Major = 300, .Minor = 20, .Build = 7}, .ModelName = "M41", .VersionText = "P1.20"};
};

UINT8 SumOf(const ByteVector& bytes) {
    return static_cast<UINT8>(std::accumulate(bytes.begin(), bytes.end(), 0U));
}

std::string TextAt(const ByteVector& file, int offset, int size) {
    return {file.begin() + offset, file.begin() + offset + size};
}

TEST_F(ProfileFormatTest, AFileHasItsFieldsInPlaceAndIsPadded) {
    const ByteVector file = FileWith(0x2710);
    EXPECT_EQ(TextAt(file, 0, 4), "M41\0"s);
    EXPECT_EQ(TextAt(file, 0x20, 17), "P1.20\0\0\0"s + "300.20.7\0"s);
    EXPECT_EQ(file[0x38], 2);
    // 0x2710 with its low byte first; the name begins at 0x40.
    EXPECT_EQ(TextAt(file, 0x3A, 12), "\x10\x27\0\0\0\0Quiet\0"s);
    EXPECT_EQ(TextAt(file, 0x54, 2), "\0\xA7"s);

    // 0xF055 is the 0x55 header bytes plus the smallest blob area, 0xF000. A blob of 0xF001 makes
    // the file one byte longer. The parsed blob has its own length, without the padding.
    for (const auto [blobSize, fileSize] : {std::pair<UINTN, UINTN>{0, 0xF055}, {10000, 0xF055}, {0xF001, 0xF056}}) {
        const ByteVector other = FileWith(blobSize);
        EXPECT_EQ(other.size(), fileSize);
        EXPECT_EQ(SumOf(other), 0);
        EXPECT_EQ(ToVector(*ParseProfileFile(other, Board)), ByteVector(blobSize, 0xA7));
    }
}

TEST_F(ProfileFormatTest, ARightSumDoesNotMakeAFileGood) {
    const std::pair<const char*, std::function<void(ByteVector&)>> damages[] = {
        {"empty", [](ByteVector& file) { file.clear(); }},
        {"half a header", [](ByteVector& file) { file.resize(0x54); }},
        {"blob cut short", [](ByteVector& file) { file.resize(0x55 + 99); }},
        {"another model", [](ByteVector& file) { file[3] = 'X'; }},
        {"another version", [](ByteVector& file) { file[0x24] = '1'; }},
    };
    for (const auto& [what, damage] : damages) {
        ByteVector file = FileWith(100);
        damage(file);
        if (!file.empty()) {
            // Brings the sum back to 0, so that the refusal must come from the damage and not from
            // the checksum. The shortest file that gets here, 0x54 bytes, still contains byte
            // 0x39.
            file[0x39] -= SumOf(file);
        }
        EXPECT_EQ(ParseProfileFile(file, Board).Status(), EFI_INVALID_PARAMETER) << what;
    }
}

TEST_F(ProfileFormatTest, ABoardWithLongNamesReadsItsOwnFiles) {
    Board.ModelName = "A model whose name outgrows its field";
    Board.VersionText = "P1.20-beta";
    const ByteVector file = FileWith(1);
    // The model is cut to 31 characters and the version to 7, each followed by a zero. Parsing has
    // to compare the cut forms.
    EXPECT_EQ(TextAt(file, 0x1E, 10), "s\0P1.20-b\0"s);
    EXPECT_TRUE(ParseProfileFile(file, Board));
}

TEST_F(ProfileFormatTest, ABlobsLengthMustFitSixteenBits) {
    // One value costs 4 bytes beyond its own, so 0xFFFF - 4 just fits and one byte more makes
    // 0x10000.
    Buffer<> values[] = {*Buffer<>::Allocate(0xFFFF - 4)};
    EXPECT_EQ(JoinProfileBlob(values)->size(), 0xFFFF);
    values[0] = *Buffer<>::Allocate(0xFFFF - 3);
    EXPECT_EQ(JoinProfileBlob(values).Status(), EFI_BAD_BUFFER_SIZE);
}

TEST_F(ProfileFormatTest, AFolderOrAFileWithoutAHeaderIsDescribedByOneEmptyLine) {
    host::MemoryDisk& stick = Machine.AddDisk(host::Path::Usb(1));
    stick.MakeDirectory(u"\\KEPT");
    stick.Put(u"\\SHORT.BIN", ElementBytes(std::string_view{"short"}));
    File root = *File::OpenVolume(stick.Handle);
    const std::vector<FileInfo> entries = *ReadDirectoryEntries(root, u"*.*");
    ASSERT_EQ(entries.size(), 2U);
    for (const FileInfo& entry : entries) {
        EXPECT_EQ(ShowProfileDescription(root, entry), std::vector<String>{String{}}) << ToUtf8(entry.Name);
    }
}

} // namespace
