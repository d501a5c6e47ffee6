#include "protocols/setup_variable.h"
#include "tools/dram/write_back.h"

#include <gtest/gtest.h>

namespace {

TEST(DramWriteBack, EachTimingReachesOnlyItsFieldAndStaysInRange) {
    struct Stored {
        UINT16 Given;
        UINT16 Value;
    };
    const struct {
        std::vector<UINT8> Types;
        UINTN Timing;
        UINTN Offset;
        UINTN Width;
        std::vector<Stored> Values;
    } fields[] = {
        {{3, 4}, 0, 0x6DF, 2, {{1066, 1067}, {2666, 2667}, {3866, 3867}, {2667, 2667}, {3200, 3200}, {3666, 3666}}},
        {{3, 4}, 1, 0x10BB, 2, {{2, 20}, {135, 1350}}},
        {{3, 4}, 2, 0x6CC, 2, {{3, 4}, {16, 16}, {32, 31}}},
        {{3, 4}, 3, 0x6D3, 2, {{7, 8}, {64, 63}}},
        {{3, 4}, 4, 0x6D3, 2, {{7, 8}, {64, 63}}},
        {{3, 4}, 5, 0x6D1, 2, {{27, 28}, {65, 64}}},
        {{3}, 6, 0x6DE, 1, {{0, 0}, {1, 1}, {7, 2}, {257, 2}}},
        {{3}, 7, 0x6DB, 2, {{4, 5}, {7, 7}, {9, 10}, {12, 12}, {13, 14}, {15, 16}, {17, 16}}},
        {{3}, 8, 0x6D7, 2, {{14, 15}, {2000, 1023}}},
        {{3}, 9, 0x6D9, 1, {{3, 4}, {260, 15}}},
        {{4}, 6, 0x6D7, 2, {{14, 15}, {2000, 1023}}},
        {{4}, 7, 0x6E2, 2, {{3, 4}, {9, 9}, {16, 15}}},
        {{4}, 8, 0x6E4, 2, {{3, 4}, {16, 15}}},
        {{4}, 9, 0x6CF, 2, {{9, 10}, {64, 63}}},
        {{0, 2, 5}, 2, 0, 0, {{16, 16}}},
        {{3, 4}, 10, 0, 0, {{16, 16}}},
    };
    for (const auto& field : fields) {
        for (const UINT8 type : field.Types) {
            for (const auto [given, value] : field.Values) {
                std::vector<UINT8> setup(SETUP_VARIABLE_SIZE, 0xEE);
                std::vector<UINT8> expected = setup;
                for (UINTN byte = 0; byte < field.Width; ++byte) {
                    expected[field.Offset + byte] = value >> 8 * byte;
                }
                StoreDramTiming(setup, type, field.Timing, given);
                EXPECT_TRUE(setup == expected) << "type " << +type << ", timing " << field.Timing << ", " << given;
            }
        }
    }
}

} // namespace
