#include "board_forms/data.h"
#include "forms/ifr_accessors.h"
#include "forms/static_pages.h"
#include "tests/host/forms/database_fixture.h"
#include "tests/host/support/driver_test.h"

namespace {

class BoardSetupData : public DatabaseFixture {
protected:
    BoardSetupData() { Data = ParseSetupData(Blob).value(); }

    // What the builder and the parser must agree on, for every control of the pages from 1 on.
    static auto Outline() {
        std::vector<std::tuple<int, int, int, int, UINT32, UINT32, UINT32, UINT32, ifr::Code, ifr::Code>> outline;
        for (const PageRecord& page : Forms().Pages | std::views::drop(1)) {
            for (const ControlRecord& control : page.Controls) {
                outline.emplace_back(page.FormId, control.ControlType, control.QuestionId, control.PromptId,
                                     control.Opcode.Offset(), control.Condition.Offset(), control.VariableIndex,
                                     control.Flags & ~CONTROL_ACCESS_MASK, control.StandardDefault,
                                     control.ManufacturingDefault);
            }
        }
        return outline;
    }

    static bool HasAccessRules() {
        return std::ranges::any_of(Forms().Pages | std::views::transform(&PageRecord::Controls) | std::views::join,
                                   [](const ControlRecord& control) { return control.Access() != AccessRule::None; });
    }

    const ifr::Code Blob = host::ReadGeneratedFile("setup_data.bin");
};

TEST_F(BoardSetupData, StaleStaticPagesAreParsedIntoTheSameRecords) {
    Build();
    EXPECT_TRUE(Outline().empty()) << "without their formset the static pages are empty";

    Machine.Hii.Add(BOARD_PACKAGE_LIST);
    Build();
    const auto fromSetupData = Outline();
    ASSERT_GT(fromSetupData.size(), 100U);
    EXPECT_TRUE(HasAccessRules());

    ++Data.PackageLengths[0];
    Build();
    const auto parsed = Outline();
    ASSERT_EQ(parsed.size(), fromSetupData.size());
    for (UINTN index = 0; index < parsed.size(); ++index) {
        EXPECT_EQ(parsed[index], fromSetupData[index]);
    }
    EXPECT_FALSE(HasAccessRules());
    EXPECT_EQ(Forms().PageCount(), Data.Pages.size());
    EXPECT_EQ(DynamicPageCount(), 0U);
}

TEST_F(BoardSetupData, TheStartPageIsChosenByClassAndFormId) {
    SetSetupData(Data);
    EXPECT_FALSE(SelectStartPage(2, 0, 0x29DB));
    EXPECT_TRUE(SelectStartPage(1, 0, 0x29DB));
    EXPECT_EQ(Data.Pages[gStartPage].Header.FormId, 0x29DB);
}

TEST_F(BoardSetupData, ADamagedBlobIsRefused) {
    EXPECT_EQ(ParseSetupData(Bytes{Blob}.first(Blob.size() / 2)).Status(), EFI_VOLUME_CORRUPTED);
    // The top bytes of the offsets of the pages, controls, variables, package lengths, special questions and page ids.
    for (const UINTN position : {47, 51, 55, 59, 63, 67}) {
        ifr::Code damaged = Blob;
        damaged[position] = 0xFF;
        EXPECT_EQ(ParseSetupData(damaged).Status(), EFI_VOLUME_CORRUPTED) << position;
    }
}

} // namespace
