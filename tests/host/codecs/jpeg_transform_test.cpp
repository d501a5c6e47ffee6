// The transform works eight values at a time in 16 bits where it can. These blocks drive its sums to their extremes
// and beyond, where every result must still be that of the fixed-point arithmetic, step by step.
#include "graphics/codecs/jpeg_transform.h"

#include <gtest/gtest.h>

#include <random>

namespace {

INT64 M(INT64 value, INT64 factor) {
    return (value * factor) >> 14;
}

// The halved 8-point transform, written out as the decoder's documentation gives it.
void ModelIdct1D(INT16* x, UINTN stride) {
    const INT64 x0 = x[0], x1 = x[stride], x2 = x[2 * stride], x3 = x[3 * stride];
    const INT64 x4 = x[4 * stride], x5 = x[5 * stride], x6 = x[6 * stride], x7 = x[7 * stride];
    const INT64 e0 = M(x0, 11585), e4 = M(x4, 11585), e26 = M(x2 + x6, 11585), e35 = M(x3 + x5, 11585);
    const INT64 s13 = x1 + x3, e1357 = M(x1 + x3 + x5 + x7, 11585);
    const INT64 p = e0 + e4, q = e0 - e4, t2 = M(x2 + e26, 8867), t6 = M(x2 - e26, 21407);
    const INT64 a[] = {p + t2, q + t6, q - t6, p - t2};
    const INT64 u1 = x1 + e35, u3 = x1 - e35, w1 = M(s13 + e1357, 8867), w3 = M(s13 - e1357, 21407);
    const INT64 b[] = {M(u1 + w1, 8352), M(u3 + w3, 9852), M(u3 - w3, 14745), M(u1 - w1, 41990)};
    for (UINTN i = 0; i < 4; ++i) {
        x[i * stride] = static_cast<INT16>((a[i] + b[i]) >> 1);
        x[(7 - i) * stride] = static_cast<INT16>((a[i] - b[i]) >> 1);
    }
}

JpegBlock Model(JpegBlock block) {
    for (UINTN row = 0; row < 8; ++row) {
        ModelIdct1D(&block[8 * row], 1);
    }
    for (UINTN column = 0; column < 8; ++column) {
        ModelIdct1D(&block[column], 8);
    }
    return block;
}

std::vector<JpegBlock> Blocks() {
    std::vector<JpegBlock> blocks;
    // Every sign pattern at the edge of what 16 bits hold in the rows' pass, and, through constant rows, in the
    // columns' pass; and each just beyond it.
    for (const INT16 size : {1024, 2048, 2049, 2600, 3000, 4096, 5792, 5800, 8192}) {
        for (UINT32 signs = 0; signs < 256; ++signs) {
            JpegBlock rows{};
            JpegBlock columns{};
            for (UINTN i = 0; i < 8; ++i) {
                const auto value = static_cast<INT16>((signs >> i & 1) != 0 ? -size : size);
                for (UINTN j = 0; j < 8; ++j) {
                    rows[8 * j + i] = value;
                }
                columns[8 * i] = value;
            }
            blocks.push_back(rows);
            blocks.push_back(columns);
        }
    }
    std::minstd_rand random{7};
    for (const int range : {64, 2048, 4096, 8192, 32768}) {
        for (int count = 0; count < 2000; ++count) {
            JpegBlock block;
            for (INT16& value : block) {
                value = static_cast<INT16>(static_cast<int>(random() % (2 * range)) - range);
            }
            blocks.push_back(block);
        }
    }
    for (const INT16 mean : {INT16{-32768}, INT16{-1}, INT16{1}, INT16{32767}}) {
        JpegBlock block{};
        block[0] = mean;
        blocks.push_back(block);
    }
    return blocks;
}

TEST(InverseDct, GivesTheFixedPointArithmeticForCoefficientsOfAnySize) {
    for (const JpegBlock& block : Blocks()) {
        JpegBlock transformed = block;
        InverseDct(transformed);
        ASSERT_EQ(transformed, Model(block)) << block[0] << ", " << block[1] << ", " << block[8];
    }
}

struct ColorCase {
    JpegLanes Y;
    JpegLanes Cb;
    JpegLanes Cr;
};

// Pixel by pixel, in 64 bits.
UINT32 ModelColor(INT64 y, INT64 cb, INT64 cr) {
    const auto channel = [&](INT64 offset) {
        return static_cast<UINT32>(std::clamp<INT64>(y + (offset >> 14), 0, 255));
    };
    return channel(23400 * cr) << 16 | channel(-5638 * cb - 11700 * cr) << 8 | channel(((5638 * cb) >> 3) + 28190 * cb);
}

// The chroma of the second case is the widest that the 16-bit sums take, beside luma from one end to the other.
TEST(YCbCrToRgb, ClampsEachChannelOfEightPixels) {
    const ColorCase cases[] = {
        {{128, 255, 0, 255, 0, -32768, 32767, 100},
         {0, 0, 0, 127, -128, 32767, -32768, 10},
         {0, 127, -128, 0, 0, -32768, 32767, -10}},
        {{-32768, 32767, -32768, 32767, 0, 255, -100, 400},
         {16384, -16384, -16384, 16384, 16384, -16384, 100, -200},
         {16384, -16384, 16384, -16384, -16384, 16384, -300, 50}},
    };
    for (const auto& [y, cb, cr] : cases) {
        Pixel pixels[8];
        Pixel narrow[8];
        YCbCrToRgb(y, cb, cr, pixels);
        const bool hasNarrowShifts = HasNarrowShifts(cb, cr);
        if (hasNarrowShifts) {
            YCbCrToRgb(y, NarrowShifts(cb, cr), narrow);
        }
        for (UINTN i = 0; i < 8; ++i) {
            EXPECT_EQ(pixels[i].Value, ModelColor(y[i], cb[i], cr[i])) << i;
            EXPECT_TRUE(!hasNarrowShifts || narrow[i] == pixels[i]) << i;
        }
    }
    Pixel grey[8];
    YCbCrToRgb(JpegLanes(128), JpegLanes(0), JpegLanes(0), grey);
    EXPECT_EQ(grey[0].Value, 0x808080U);
    EXPECT_FALSE(HasNarrowShifts(cases[0].Cb, cases[0].Cr));
    EXPECT_TRUE(HasNarrowShifts(cases[1].Cb, cases[1].Cr));
}

} // namespace
