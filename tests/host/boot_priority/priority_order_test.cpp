#include "easymode/boot_priority/priority_order.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<UINT16>;
using Positions = std::vector<int>;

constexpr UINT16 A = 1, B = 2, C = 0xFFFE, HIDDEN = 9, OFF = 0xFFFF;

Positions PositionsOf(const PriorityOrder& order) {
    Positions positions;
    for (int index = 0; index < order.Count(); ++index) {
        positions.push_back(order.PositionOf(index));
    }
    return positions;
}

TEST(PriorityOrderTest, PutsTheEnabledEntriesBeforeTheDividerAndLosesNothing) {
    const struct {
        Values Stored;
        // Of A, B, C and the divider.
        Positions Expected;
        int LastSelectable;
        Values StoredAgain;
    } cases[] = {
        {{B, C, A}, {3, 1, 2, 4}, 3, {B, C, A}},
        {{C, A, OFF}, {2, 4, 1, 3}, 3, {C, A, OFF}},
        {{C, OFF, A}, {2, 4, 1, 3}, 3, {C, A, OFF}},
        {{OFF, OFF, OFF}, {2, 3, 4, 1}, 1, {OFF, OFF, OFF}},
        {{A, OFF, OFF, HIDDEN}, {1, 3, 4, 2}, 2, {A, OFF, OFF, HIDDEN}},
        {{B, B, A, C}, {2, 1, 3, 4}, 3, {B, A, C, OFF}},
    };
    for (const auto& [stored, expected, lastSelectable, storedAgain] : cases) {
        SCOPED_TRACE(testing::PrintToString(stored));
        PriorityOrder order{{A, B, C}};
        ASSERT_TRUE(order.Fits(stored, OFF));
        order.Load(stored);
        EXPECT_EQ(PositionsOf(order), expected);
        EXPECT_EQ(order.LastSelectable(), lastSelectable);
        Values written = stored;
        order.Store(written, OFF);
        EXPECT_EQ(written, storedAgain);
    }
}

TEST(PriorityOrderTest, AnOrderWithoutAPlaceForEveryEntryDoesNotFit) {
    for (const Values& stored : {Values{}, Values{A, B}, Values{A, B, HIDDEN}}) {
        EXPECT_FALSE((PriorityOrder{{A, B, C}}.Fits(stored, OFF)));
    }
}

} // namespace
