#include "easymode/favorites/favorites.h"

#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "protocols/browser_variables.h"
#include "protocols/favorite_key_table.h"
#include "strings/favorites.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"
#include "ui/application.h"
#include "widgets/help_tip.h"

namespace {

constexpr StringView FAVORITES_VARIABLE = u"SetupFavorite";
constexpr UINT32 FIRST_TAB_PAGE = 5;

constinit std::span<const FavoriteKey> gFavoriteTable;
// By favourite index. Empty until a table has been loaded.
constinit Buffer<bool> gFavoriteBitmap;
UINT32 gFavoriteReturnPage = FIRST_TAB_PAGE;

// Null for a question that the table does not list.
bool* FindMark(const ControlRecord* question) {
    if (question == nullptr || !AreFavoritesOffered()) {
        return nullptr;
    }
    const EFI_STRING_ID prompt = GetPromptStringId(question->Opcode);
    const EFI_STRING_ID title = GetTitleStringId(question->Opcode);
    const auto record = std::ranges::find_if(gFavoriteTable, [&](const FavoriteKey& entry) {
        return entry.Key != 0 && (entry.Key == prompt || entry.Key == title);
    });
    const bool listed = record != gFavoriteTable.end() && record->Index < gFavoriteBitmap.size();
    return listed ? &gFavoriteBitmap[record->Index] : nullptr;
}

ConditionResult FavoritePageStatus(ConditionResult result, const ControlRecord& control) {
    if (!IsFavoritesPageShown() || control.HiiHandle == OWN_STRINGS || control.HiiHandle == gHiiHandle) {
        return result;
    }
    const bool* mark = FindMark(&control);
    return mark != nullptr && !*mark ? COND_SUPPRESSED : result;
}

// False while the board has installed no table.
bool LoadFavorites() {
    const auto* table = FindProtocol<FavoriteKeyTableProtocol>();
    if (table == nullptr) {
        return false;
    }
    gFavoriteTable = {table->Keys, table->Count};
    const UINTN largest = gFavoriteTable.empty() ? 0 : std::ranges::max(gFavoriteTable, {}, &FavoriteKey::Index).Index;
    gFavoriteBitmap = Buffer<bool>::Allocate(largest + 1).value_or(Buffer<bool>{});
    for (const UINT16 index :
         ReadArrayVariable<UINT16>(FAVORITES_VARIABLE, BoardVariableGuid).value_or(Buffer<UINT16>{})) {
        if (index < gFavoriteBitmap.size()) {
            gFavoriteBitmap[index] = true;
        }
    }
    SetConditionFilter(FavoritePageStatus);
    return true;
}

void EFIAPI OnTableInstalled(EFI_EVENT /*event*/, void* /*context*/) {
    LoadFavorites();
}

} // namespace

void InitFavorites() {
    if (LoadFavorites()) {
        return;
    }
    if (auto arrival = Event::OnProtocol(FavoriteKeyTableProtocol::Guid, OnTableInstalled)) {
        arrival->Release();
    }
}

EFI_STATUS SaveFavorites() {
    if (gFavoriteBitmap.empty()) {
        return EFI_SUCCESS;
    }
    std::vector<UINT16> marked;
    for (UINTN index = 0; index < gFavoriteBitmap.size(); ++index) {
        if (gFavoriteBitmap[index]) {
            marked.push_back(static_cast<UINT16>(index));
        }
    }
    return WriteVariable(FAVORITES_VARIABLE, BoardVariableGuid, VARIABLE_NV_BS_RT, ElementBytes(marked));
}

bool AreFavoritesOffered() {
    return gApplication != nullptr && !Forms().SendForm;
}

bool IsFavoritesPageShown() {
    return AreFavoritesOffered() && gApplication->CurrentPage() == FAVORITES_PAGE;
}

FavoriteState FavoriteStateOfFocusedQuestion() {
    const bool* mark = FindMark(gApplication->FocusedQuestion());
    if (mark == nullptr) {
        return FavoriteState::NotListed;
    }
    return *mark ? FavoriteState::Marked : FavoriteState::Unmarked;
}

void ToggleFavorite() {
    if (bool* mark = FindMark(gApplication->FocusedQuestion())) {
        *mark = !*mark;
        ShowHelpTip(OwnText(*mark ? STR_ADD_TO_FAVORITE : STR_REMOVE_FROM_FAVORITE));
    }
}

void ToggleFavoritePage() {
    if (IsFavoritesPageShown()) {
        gApplication->GoToPage(gFavoriteReturnPage);
    } else {
        gFavoriteReturnPage = gApplication->CurrentPage();
        gApplication->GoToPage(FAVORITES_PAGE);
    }
}
