#include "easymode/favorites/favorites.h"
#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "protocols/browser_variables.h"
#include "protocols/favorite_key_table.h"
#include "tests/host/support/setup_test.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

using host::ENTER;
using Indices = std::vector<UINT16>;

class FavoritesTest : public host::SetupTest {
protected:
    static void Store(const Indices& marked) {
        ASSERT_EQ(WriteVariable(u"SetupFavorite", BoardVariableGuid, VARIABLE_NV_BS_RT, ElementBytes(marked)),
                  EFI_SUCCESS);
    }

    static std::optional<Indices> Stored() {
        const auto value = ReadArrayVariable<UINT16>(u"SetupFavorite", BoardVariableGuid);
        return value ? std::optional{Indices{value->begin(), value->end()}} : std::nullopt;
    }

    FavoriteKeyTableProtocol& WithdrawTable() {
        InstallPlatform();
        FavoriteKeyTableProtocol& table = *FindProtocol<FavoriteKeyTableProtocol>();
        EXPECT_EQ(UninstallProtocol(HandlesWith<FavoriteKeyTableProtocol>().at(0), table), EFI_SUCCESS);
        return table;
    }

    static int QuestionsShown() {
        return std::ranges::count_if(Forms().Pages[FAVORITES_PAGE].Controls, [](const ControlRecord& control) {
            return IsQuestion(control.Opcode.Op()) && GetControlCondition(control) != COND_SUPPRESSED;
        });
    }

    static constexpr Point TAB{780, 107};
    static constexpr Point STAR{709, 107};
};

TEST_F(FavoritesTest, TheStarMarksAndTheTabLeadsThereAndBack) {
    EnterSetup();
    OpenTab("Advanced");
    Press({SCAN_F5});
    EXPECT_FALSE(Machine.Log.Drew("Add to Favorite")) << "a link cannot be marked";
    const std::string advanced = PageTitle();
    Click(STAR);
    EXPECT_EQ(PageTitle(), advanced) << "where the star is missing, the tab is not there either";
    EXPECT_FALSE(Machine.Log.Drew("Add to Favorite"));

    Open("Storage Configuration");
    Focus("SATA Mode");
    Snapshot("favorites_unmarked");
    Click(STAR);
    EXPECT_TRUE(Machine.Log.Drew("Add to Favorite"));
    Snapshot("favorites_marked");

    Click(TAB);
    EXPECT_EQ(PageTitle(), "My Favorite");
    EXPECT_EQ(QuestionsShown(), 1);
    EXPECT_EQ(FocusedPrompt(), "SATA Mode");
    Snapshot("favorites_page");

    Press({SCAN_F5});
    EXPECT_TRUE(Machine.Log.Drew("Remove from Favorite"));
    EXPECT_EQ(QuestionsShown(), 0);
    Press({SCAN_F5, ENTER});
    EXPECT_EQ(QuestionsShown(), 0) << "the row that has gone still had the focus";
    Snapshot("favorites_empty");

    Click(TAB);
    EXPECT_EQ(PageTitle(), "Storage Configuration");
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(FavoritesTest, StoredMarksBeyondTheTableAreDropped) {
    Store({3, 0xFFFF});
    EnterSetup({1920, 1080});
    Open("My Favorite");
    EXPECT_EQ(QuestionsShown(), 1);
    Snapshot("favorites_wide");
    Click({1500, 125});
    EXPECT_EQ(PageTitle(), "Main");

    Press({SCAN_F10, ENTER});
    EXPECT_EQ(Stored(), Indices{3});
}

TEST_F(FavoritesTest, WithoutATableSavingKeepsTheStoredMarks) {
    Store({0, 3});
    WithdrawTable();
    EnterSetup();
    Click(TAB);
    EXPECT_GT(QuestionsShown(), 2);

    Press({SCAN_F10, ENTER});
    ASSERT_TRUE(Machine.LastReset);
    EXPECT_EQ(Stored(), (Indices{0, 3}));
}

TEST_F(FavoritesTest, ATableThatArrivesLateOrGrowsIsLoaded) {
    Store({0, 3});
    FavoriteKeyTableProtocol& table = WithdrawTable();
    const UINT64 count = std::exchange(table.Count, 1);
    EnterSetup();
    EFI_HANDLE handle = nullptr;
    ASSERT_EQ(InstallProtocol(handle, table), EFI_SUCCESS);

    table.Count = count;
    ASSERT_EQ(UninstallProtocol(handle, table), EFI_SUCCESS);
    ASSERT_EQ(InstallOnNewHandle(table), EFI_SUCCESS);
    Click(TAB);
    EXPECT_EQ(QuestionsShown(), 2);
}

} // namespace
