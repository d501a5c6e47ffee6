#include "widgets/popup_choice_menu.h"

#include "core/hii_strings.h"
#include "graphics/text_metrics.h"
#include "strings/common.h"
#include "widgets/box_screen.h"
#include "widgets/modal_loop.h"

namespace {

class PopupChoiceMenu : public PopupList {
public:
    PopupChoiceMenu(DialogLook look, StringView title, std::vector<PopupListRow> rows) : PopupList{look} {
        SetRows(std::move(rows));
        if (OptionCount() == 0) {
            Title = OwnText(STR_INFORMATION);
            EmptyMessage = OwnText(STR_NO_BOOT_DEVICE);
            CenterList(std::max(MINIMUM_COLUMNS, StringPixelWidth(EmptyMessage, Font) / COLUMN_WIDTH + EXTRA_COLUMNS),
                       EMPTY_ROWS);
        } else {
            Title = title;
            const int widest = std::max(StringPixelWidth(Title, TitleFont), WidestRow());
            CenterList(std::max(widest / COLUMN_WIDTH, MINIMUM_COLUMNS) + EXTRA_COLUMNS, VisibleCount());
        }
    }

private:
    static constexpr int MINIMUM_COLUMNS = 34;
    static constexpr int EXTRA_COLUMNS = 4;
    static constexpr int EMPTY_ROWS = 2;
};

} // namespace

Result<int> RunPopupChoiceMenu(DialogLook look, StringView title, std::vector<PopupListRow> rows, int initial) {
    const BoxScreen screen;
    TRY(screen.Status());
    PopupChoiceMenu menu{look, title, std::move(rows)};
    menu.Select(initial);
    std::optional<Result<int>> outcome;
    menu.SetCallback([&](std::optional<int> index) { outcome = index ? Result<int>{*index} : EFI_ABORTED; });
    const EFI_STATUS status = RunModalLoop(menu, {.Done = [&] { return outcome.has_value(); }});
    menu.Close();
    return outcome.value_or(status);
}

EFI_STATUS RunPopupChoiceMenu(DialogLook look, EFI_HII_HANDLE strings, EFI_STRING_ID titleId,
                              std::span<const PopupMenuItem> items, UINT16& index) {
    std::vector<PopupListRow> rows;
    for (int place = 0; const PopupMenuItem& item : items) {
        if (item.Kind != POPUP_ITEM_NOT_LISTED) {
            rows.push_back({HiiText(strings, item.CaptionId), place});
        }
        ++place;
    }
    const std::optional<String> title = GetHiiString(strings, titleId);
    if (!title && !rows.empty()) {
        return EFI_OUT_OF_RESOURCES;
    }
    index = static_cast<UINT16>(TRY(RunPopupChoiceMenu(look, title.value_or(u""), std::move(rows), index)));
    return EFI_SUCCESS;
}
