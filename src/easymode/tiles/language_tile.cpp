#include "easymode/tiles/language_tile.h"

#include "easymode/easy_page.h"
#include "graphics/text_metrics.h"
#include "strings/tiles.h"
#include "ui/header_items.h"
#include "ui/language_names.h"
#include "ui/question_events.h"
#include "ui/questions/question_change.h"

namespace {

struct Metrics {
    Rect Area;
    FontSize CaptionFont;
    int CaptionTop;
    FontSize ItemFont;
    FontSize SelectedFont;
    int ItemsTop;
    int TextIndent;
    int ItemMargin;
    int ItemGap;
    int BarTransparency;
};

constexpr Metrics STANDARD{.Area = {0, 38, 1024, 720},
                           .CaptionFont = {24, 24},
                           .CaptionTop = 50,
                           .ItemFont = {20, 20},
                           .SelectedFont = {22, 22},
                           .ItemsTop = 120,
                           .TextIndent = 50,
                           .ItemMargin = 5,
                           .ItemGap = 3,
                           .BarTransparency = 40};
constexpr Metrics WIDE{.Area = {0, 55, 1920, 1010},
                       .CaptionFont = {34, 34},
                       .CaptionTop = 70,
                       .ItemFont = {28, 28},
                       .SelectedFont = {32, 32},
                       .ItemsTop = 168,
                       .TextIndent = 90,
                       .ItemMargin = 8,
                       .ItemGap = 6,
                       .BarTransparency = 30};

constexpr int LIST_TRANSPARENCY = 5;
constexpr int SCROLL_BAR_GAP = 8;
constexpr Color ITEM_COLOR = 0xDCDCDC;
constexpr Shape SELECTION_BAR{.Style = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, .Fill = 0xEDE2CF, .End = 0xB1A99D};

ListBoxSettings RowsFor(const std::vector<String>& names, const Metrics& metrics) {
    const int height = 2 * metrics.ItemMargin + metrics.ItemFont.Height;
    const int rows = (metrics.Area.Height - metrics.CaptionFont.Height - metrics.ItemsTop) / (metrics.ItemGap + height);
    int widest = 0;
    for (const String& name : names) {
        widest = std::max(widest, StringPixelWidth(name, metrics.ItemFont));
    }
    const int scrollBar = std::ssize(names) > rows ? CurrentLayout().ScrollBarWidth + SCROLL_BAR_GAP : 0;
    const int width = 3 * metrics.TextIndent + widest + scrollBar;
    return {.Row = {width, height},
            .Offset = {(metrics.Area.Width - width) / 2, metrics.ItemsTop},
            .TextY = metrics.ItemMargin,
            .VisibleRows = rows,
            .HighlightTransparency = metrics.BarTransparency,
            .BlendHighlight = true,
            .RowSpacing = metrics.ItemGap};
}

Result<std::unique_ptr<ListBox>> CreateLanguageList(std::vector<String> names) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    auto list = TRY(TryMake<ListBox>(RowsFor(names, metrics)));
    list->SetArea(metrics.Area);
    list->Style |= PANEL_BUTTON_CAPTION | PANEL_BUTTON_BLEND;
    list->FaceAlpha = AlphaOfTransparency(LIST_TRANSPARENCY);
    list->SetColors(EASY_MODE_PANEL_COLORS);
    list->SetFaces(1);

    list->CaptionAlignment = CAPTION_CENTER_X | CAPTION_OFFSET_Y;
    list->SetCaption(OwnText(STR_LANGUAGE_SELECT));
    list->SetCaptionOffset({0, metrics.CaptionTop});
    list->SetCaptionFont(metrics.CaptionFont);

    list->ListFlags = LIST_TEXT_CENTER;
    list->SetItemFont(metrics.ItemFont, metrics.SelectedFont);
    list->SetItems(std::move(names));
    list->SetHighlight(ITEM_COLOR, TILE_TEXT_COLOR, SELECTION_BAR);
    return list;
}

} // namespace

LanguageTile::LanguageTile(Rect area) : ButtonTile{area, STR_HINT_LANGUAGE} {
    if (gLanguageQuestion) {
        ControlInfo = *gLanguageQuestion;
        Languages = GetOptionList(ControlInfo);
    }
    if (!Languages.Options.empty()) {
        KeyButton.SetCallback([this](ActionRecord&) { OpenLanguageList(); });
    }
}

UINTN LanguageTile::CurrentIndex() const {
    return GetSelectedLanguageIndex(ControlInfo, Languages.Options);
}

String LanguageTile::NameOf(UINTN index) const {
    return HiiText(Languages.HiiHandle, Languages.Options[index].TextId);
}

EFI_STATUS LanguageTile::Draw() {
    if (List) {
        TRY(List->Draw());
    }
    KeyButton.SetState(BUTTON_DISABLED, List != nullptr);
    if (!Languages.Options.empty()) {
        if (const UINTN index = CurrentIndex(); std::exchange(ShownIndex, index) != index) {
            SetCaption(NameOf(index));
        }
    }
    return KeyButton.Draw();
}

EFI_STATUS LanguageTile::HandleAction(ActionRecord& action) {
    if (!List) {
        return KeyButton.HandleAction(action);
    }
    const EFI_STATUS status = List->HandleAction(action);
    if (!Choice && status != CLOSE_LOOP) {
        return status;
    }
    CloseLanguageList();
    if (const auto index = std::exchange(Choice, std::nullopt); index && *index != CurrentIndex()) {
        Ignore(
            ChangeQuestion(ControlInfo, [&] { OnQuestionValueChanged(ControlInfo, Languages.Options[*index].Value); }));
    }
    RefreshEasyPage();
    return EFI_SUCCESS;
}

void LanguageTile::OpenLanguageList() {
    // The list is translucent over a copy of the screen.
    HideEasyHelpBalloon();
    std::vector<String> names;
    names.reserve(Languages.Options.size());
    for (UINTN index = 0; index < Languages.Options.size(); ++index) {
        names.push_back(NameOf(index));
    }
    List = CreateLanguageList(std::move(names)).value_or(nullptr);
    if (List) {
        List->Select(static_cast<int>(CurrentIndex()));
        List->SetCallback([this](int index) { Choice = index; });
        KeyButton.SetState(BUTTON_HOVER, false);
        PopupOpen = true;
    }
}

// The page is drawn anew afterwards, so what the list covered need not be put back.
void LanguageTile::CloseLanguageList() {
    List.reset();
    PopupOpen = false;
}
