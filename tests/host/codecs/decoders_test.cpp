// The files, and the pixels that they must give, come from tests/samples/images.py.
#include "graphics/codecs/bmp.h"
#include "graphics/codecs/decode_image.h"
#include "graphics/codecs/gif.h"
#include "tests/host/support/bmp_file.h"
#include "tests/host/support/firmware_test.h"
#include "tests/host/support/samples.h"
#include "uefi/byte_reader.h"

namespace {

namespace fs = std::filesystem;

struct Format {
    std::string Name;
    Result<ImageRecord> (*Decode)(Bytes) = [](Bytes data) { return DecodeImage(data); };
};

class Decoders : public host::FirmwareTest, public testing::WithParamInterface<Format> {
protected:
    static Result<ImageRecord> Decode(Bytes data) { return GetParam().Decode(data); }

    static std::vector<fs::path> Names(bool accepted) {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator{SamplePath(GetParam().Name)}) {
            const fs::path name = GetParam().Name / entry.path().filename();
            if (fs::exists(SamplePath("expected" / name)) == accepted) {
                names.push_back(name);
            }
        }
        EXPECT_FALSE(names.empty());
        std::ranges::sort(names);
        return names;
    }

    static testing::AssertionResult IsAsExpected(const ImageRecord& image, const fs::path& name) {
        const std::vector<UINT8> file = ReadSample("expected" / name);
        ByteReader expected{file};
        const auto tolerance = *expected.Read<int>();
        if (image.Extent() != *expected.Read<Size>()) {
            return testing::AssertionFailure() << name << " is " << image.Width() << " x " << image.Height();
        }
        const ConstSurface pixels = image.Pixels;
        for (int y = 0; y < pixels.Height(); ++y) {
            const Bytes row = ElementBytes(pixels.Row(y));
            const Bytes wanted = *expected.Take(row.size());
            for (UINTN index = 0; index < row.size(); ++index) {
                if (std::abs(row[index] - wanted[index]) > tolerance) {
                    return testing::AssertionFailure() << name << ": byte " << index << " of row " << y << " is "
                                                       << +row[index] << ", not " << +wanted[index];
                }
            }
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(Decoders, GiveThePixelsThatWereEncoded) {
    for (const fs::path& name : Names(true)) {
        const Result<ImageRecord> image = Decode(ReadSample(name));
        EXPECT_EQ(image.Status(), EFI_SUCCESS) << name;
        if (image) {
            EXPECT_TRUE(IsAsExpected(*image, name));
            EXPECT_EQ(image->HasAlpha, GetParam().Name == "png");
        }
    }
}

TEST_P(Decoders, AreAllReachedByTheEntryForFiles) {
    for (const bool accepted : {true, false}) {
        for (const fs::path& name : Names(accepted)) {
            const Result<ImageRecord> image = DecodeImageOrBmp(ReadSample(name));
            EXPECT_EQ(image.has_value(), accepted) << name;
            if (image) {
                EXPECT_TRUE(IsAsExpected(*image, name));
            }
        }
    }
}

TEST_P(Decoders, RefuseOtherVariantsAndLiesWithoutSpendingMemory) {
    for (const fs::path& name : Names(false)) {
        const bool aborted = GetParam().Name == "png" && name.filename() != "refused_size_limit";
        EXPECT_EQ(Decode(ReadSample(name)).Status(), aborted ? EFI_ABORTED : EFI_UNSUPPORTED) << name;
    }
    EXPECT_LT(Machine.Pool.PeakBytes(), 1U << 20);
}

TEST_P(Decoders, GiveNoPartOfAFileThatIsCutOff) {
    if (GetParam().Name == "jpeg") {
        GTEST_SKIP() << "a JPEG scan that ends early is decoded as far as it goes";
    }
    const std::map<std::string, fs::path> names{
        {"bmp", "bmp/depth_4"}, {"gif", "gif/colors_16"}, {"pcx", "pcx/depth_4"}, {"png", "png/indexed_4_interlace"}};
    const fs::path& name = names.at(GetParam().Name);
    for (std::vector<UINT8> file = ReadSample(name); !file.empty();) {
        file = {file.begin(), file.end() - 1};
        file.shrink_to_fit();
        // Only padding or a closing mark may be missing.
        if (const Result<ImageRecord> image = Decode(file)) {
            ASSERT_TRUE(IsAsExpected(*image, name)) << file.size() << " bytes";
        }
    }
}

TEST_P(Decoders, FailCleanlyWhicheverAllocationFails) {
    const std::vector<UINT8> file = ReadSample(Names(true).back());
    const UINTN blocks = Machine.Pool.LiveBlocks();
    for (UINTN nth = 1; nth == 1 || Machine.Pool.Allocations.Tripped(); ++nth) {
        Machine.Pool.Allocations.FailNth(nth);
        const EFI_STATUS status = Decode(file).Status();
        EXPECT_EQ(IsError(status), Machine.Pool.Allocations.Tripped());
        EXPECT_TRUE(nth > 1 || status == EFI_OUT_OF_RESOURCES);
        EXPECT_EQ(Machine.Pool.LiveBlocks(), blocks);
    }
}

INSTANTIATE_TEST_SUITE_P(Of, Decoders,
                         testing::Values(Format{"bmp", DecodeBmp}, Format{"gif"}, Format{"jpeg"}, Format{"pcx"},
                                         Format{"png"}),
                         [](const auto& info) { return info.param.Name; });

using ImageFrontEnd = host::FirmwareTest;

TEST_F(ImageFrontEnd, LeavesBitmapsToTheirOwnDecoder) {
    const std::vector<UINT8> file = ReadSample("bmp/depth_24");
    EXPECT_EQ(DetectImageFormat(file), IMAGE_FORMAT_OTHER);
    EXPECT_EQ(DecodeImage(file).Status(), EFI_UNSUPPORTED);
}

TEST_F(ImageFrontEnd, FillsWhatAGifLeavesOpenAsTheCallerWishes) {
    EXPECT_EQ(DecodeImage(ReadSample("gif/composed"), TransparentKey)->Pixels.View().At({3, 0}), TransparentKey);
}

TEST_F(ImageFrontEnd, NamesTheFormatOfAFileThatDoesNotDecode) {
    struct Case {
        const char* Sample;
        UINTN Kept;
        bool OrBmp;
        std::string_view Logged;
    };
    for (const Case& test : {Case{"png/rgb_16_avg", 40, false, "A PNG image does not decode: "},
                             Case{"bmp/depth_24", 40, true, "A BMP image does not decode: "},
                             Case{"bmp/depth_24", 40, false, "of no format that setup decodes"}}) {
        SCOPED_TRACE(test.Sample);
        Machine.Log.Clear();
        const std::vector<UINT8> file = ReadSample(test.Sample);
        const Bytes cut = Bytes{file}.first(test.Kept);
        const EFI_STATUS status = (test.OrBmp ? DecodeImageOrBmp(cut) : DecodeImage(cut)).Status();
        EXPECT_TRUE(IsError(status));
        EXPECT_TRUE(Machine.Log.Contains(test.Logged)) << Machine.Log.Text;
    }
}

// Each sample is refused for one reason, which the warning names beside the status.
TEST_F(ImageFrontEnd, NamesWhyAFileDoesNotDecode) {
    struct Case {
        const char* Sample;
        std::string_view Cause;
        // Of the file; 0 for all of it.
        UINTN Kept = 0;
    };
    for (const Case& test : {
             Case{"bmp/refused_depth_16", "unsupported bit depth (EFI_UNSUPPORTED)"},
             Case{"bmp/refused_top_down", "unsupported top-down rows"},
             Case{"bmp/refused_size_limit", "image too large"},
             Case{"bmp/depth_24", "truncated data", 100},
             Case{"gif/refused_code_size_1", "unsupported code size"},
             Case{"gif/refused_undefined_code", "undefined code"},
             Case{"gif/refused_no_end_code", "no end code"},
             Case{"gif/refused_unknown_block", "unknown block"},
             Case{"gif/colors_16", "truncated data", 100},
             Case{"jpeg/refused_progressive", "not a baseline frame"},
             Case{"jpeg/refused_sampling_422", "unsupported sampling"},
             Case{"jpeg/refused_grey", "not three components"},
             Case{"jpeg/refused_fill_byte", "fill bytes before a marker"},
             Case{"jpeg/refused_three_huffman_tables", "not four Huffman tables"},
             Case{"jpeg/refused_too_many_codes", "bad Huffman table"},
             Case{"jpeg/refused_size_lies", "image larger than its data"},
             Case{"pcx/refused_version_3", "unsupported version"},
             Case{"pcx/refused_four_planes", "unsupported planes or bit depth"},
             Case{"pcx/refused_short_lines", "lines shorter than the image"},
             Case{"pcx/depth_4", "truncated data", 200},
             Case{"png/refused_size_limit", "image too large (EFI_UNSUPPORTED)"},
             Case{"png/refused_interlace_2", "unknown interlace method (EFI_ABORTED)"},
             Case{"png/refused_type_0_depth_16", "unsupported colour type or bit depth"},
             Case{"png/refused_no_palette", "no palette"},
             Case{"png/refused_preset_dictionary", "preset dictionary"},
             Case{"png/refused_block_type_3", "unknown block type"},
             Case{"png/refused_distance_codes_31", "too many length or distance codes"},
             Case{"png/refused_copy_before_start", "distance too far back"},
             Case{"png/refused_surplus_data", "image data beyond the last row"},
             Case{"png/refused_last_row_missing", "image data ends before the last row"},
             Case{"png/refused_stream_cut_off", "truncated data"},
             // Surplus in a stored block is padding, and not what went wrong.
             Case{"png/refused_padding_then_cut_off", "truncated data"},
             Case{"png/rgb_16_avg", "truncated data", 40},
         }) {
        SCOPED_TRACE(test.Sample);
        Machine.Log.Clear();
        const std::vector<UINT8> file = ReadSample(test.Sample);
        EXPECT_TRUE(IsError(DecodeImageOrBmp(Bytes{file}.first(test.Kept != 0 ? test.Kept : file.size())).Status()));
        EXPECT_TRUE(Machine.Log.Contains("does not decode: " + std::string{test.Cause})) << Machine.Log.Text;
    }
}

// The status of a PNG file says only that it was aborted.
TEST_F(ImageFrontEnd, NamesAShortageOfMemoryThatTheStatusHides) {
    const std::vector<UINT8> file = ReadSample("png/l_avg");
    for (const UINTN nth : {1, 2}) {
        Machine.Log.Clear();
        Machine.Pool.Allocations.FailNth(nth);
        const EFI_STATUS status = DecodeImage(file).Status();
        EXPECT_EQ(status, nth == 1 ? EFI_OUT_OF_RESOURCES : EFI_ABORTED);
        EXPECT_TRUE(Machine.Log.Contains("out of memory")) << Machine.Log.Text;
    }
}

using Jpeg = host::FirmwareTest;

// Only the segments before the scan can make a file unusable: a scan that is cut short leaves the rest of the picture
// to the zeros that stand in for the missing data.
TEST_F(Jpeg, ACutInTheScanStillGivesTheWholePicture) {
    const std::vector<UINT8> file = ReadSample("jpeg/noise_444");
    const UINTN scan = std::ranges::search(file, std::array<UINT8, 2>{0xFF, 0xDA}).begin() - file.begin();
    ASSERT_LT(scan, file.size());
    const UINTN scanData = scan + 2 + (file[scan + 2] << 8 | file[scan + 3]);
    const Size whole = DecodeImage(file)->Extent();
    for (UINTN kept = 1; kept < scanData; kept += 7) {
        EXPECT_FALSE(DecodeImage(Bytes{file}.first(kept)).has_value()) << kept << " bytes";
    }
    for (UINTN kept = (scanData + file.size()) / 2; kept < file.size(); kept += 7) {
        const Result<ImageRecord> image = DecodeImage(Bytes{file}.first(kept));
        ASSERT_TRUE(image.has_value()) << kept << " bytes";
        EXPECT_EQ(image->Extent(), whole);
    }
}

using BmpEncoder = host::FirmwareTest;

// The file is made in the memory of the picture, whose rows are longer: every width pads its rows differently.
TEST_F(BmpEncoder, GivesBackEveryPixelOfAnyWidth) {
    for (const Size size : {Size{1, 1}, Size{2, 3}, Size{3, 2}, Size{5, 4}, Size{1366, 3}}) {
        PixelBuffer picture = *AllocatePixels(size);
        picture.View().ForEachPixel([n = 0u](Pixel& pixel) mutable { pixel = Pixel{(n++ * 0x10305u) | 0xFF000000}; });
        const Buffer<> file = BmpFileOf(picture);
        EXPECT_EQ(file.size(), 54 + (size.Width * 3 + 3) / 4 * 4 * size.Height);
        const ImageRecord decoded = *DecodeBmp(file.Span());
        ASSERT_EQ(decoded.Extent(), size);
        for (int y = 0; y < size.Height; ++y) {
            for (int x = 0; x < size.Width; ++x) {
                EXPECT_EQ(decoded.Pixels.View().At({x, y})->Rgb(), picture.View().At({x, y})->Rgb()) << x << ", " << y;
            }
        }
    }
}

class AnimatedGif : public host::FirmwareTest {
protected:
    static constexpr UINT32 RED = 0xFF0000;
    static constexpr UINT32 GREEN = 0x00FF00;
    static constexpr UINT32 BLUE = 0x0000FF;

    GifDecoder Open(const char* name) {
        File = ReadSample(fs::path{"gif"} / name);
        return DecodeGif(File, 0).value();
    }

    static auto Shown(const GifDecoder& gif) {
        const auto row = gif.Picture().Row(0);
        return std::tuple{row[0].Value, row[1].Value, row[2].Value, gif.DelayMs()};
    }

    std::vector<UINT8> File;
};

TEST_F(AnimatedGif, StartsAtItsSecondFrameAndLoops) {
    GifDecoder gif = Open("animated");
    EXPECT_TRUE(gif.IsAnimated());
    EXPECT_EQ(Shown(gif), std::tuple(RED, GREEN, RED, 250U));
    EXPECT_EQ(gif.PaintedArea(), (Rect{0, 0, 3, 1}));

    Machine.Pool.Allocations.FailAlways();
    // A frame without a delay comes with the next, short delays are raised, and the end of the file takes no time.
    for (const auto& expected : {std::tuple(BLUE, GREEN, BLUE, 100U), std::tuple(BLUE, GREEN, BLUE, 0U),
                                 std::tuple(RED, RED, RED, 100U), std::tuple(RED, GREEN, RED, 250U)}) {
        ASSERT_EQ(gif.Advance(), EFI_SUCCESS);
        EXPECT_EQ(Shown(gif), expected);
    }
}

TEST_F(AnimatedGif, StopsAtABrokenFrame) {
    GifDecoder gif = Open("animated_broken");
    EXPECT_EQ(gif.Advance(), EFI_UNSUPPORTED);
    EXPECT_EQ(Shown(gif), std::tuple(RED, GREEN, RED, 0U));
}

TEST_F(AnimatedGif, IsAnyFileWhoseFirstFrameHasADelay) {
    EXPECT_FALSE(Open("composed").IsAnimated());
    const GifDecoder single = Open("animated_single");
    EXPECT_TRUE(single.IsAnimated());
    EXPECT_EQ(single.DelayMs(), 0U);
}

} // namespace
