#include "ui/language_selector.h"

#include "art/language.h"
#include "core/hii_strings.h"
#include "forms/password_record.h"
#include "forms/system_access.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "ui/language_names.h"
#include "ui/question_events.h"
#include "ui/questions/question_change.h"
#include "ui/screen_mode.h"

namespace {

constexpr int CAPTION_DROP = 2;
constexpr int SCROLL_BAR_GAP = 8;
constexpr int SCREEN_MARGIN = 16;

class LanguagePopup : public PopupList {
public:
    using PopupList::PopupList;

    // After Initialize.
    void PlaceAbove(Rect button) {
        SetStyle(DEFAULT_PANEL_STYLE & ~PANEL_POPUP);
        OutlineColor = 0x2F2B31;
        // In English, for a user who cannot read the language that is set.
        Title = u"Language";

        const LayoutMetrics& layout = CurrentLayout();
        const LanguageSelectorMetrics& metrics = layout.LanguageSelector;
        const Size row{metrics.ListExtraWidth + std::max(button.Width, StringPixelWidth(Title, TitleFont)),
                       FirstRow().Height};
        const int width =
            metrics.PopupExtraWidth + row.Width + (HasScrollBar() ? layout.ScrollBarWidth + SCROLL_BAR_GAP : 0);
        const int head = layout.PopupList.TopMargin + layout.Panel.TitleBand;
        const int height = head + VisibleCount() * row.Height + layout.PopupList.BottomMargin;

        const bool hasRoom = button.X + width < ScreenBounds().Width - SCREEN_MARGIN;
        const int left = hasRoom ? button.X - width / 4 : button.Right() - width;
        // Where its rows are higher than the button, it starts further up so as not to cover it.
        const int top = std::min(button.Y - (VisibleCount() + 2) * button.Height + 2,
                                 button.Y - height - layout.Panel.Shadow.Bottom);
        SetArea({left, top, width, height});
        PlaceRows(Rect::At({left + metrics.ListOffsetX, top + head}, row));
    }
};

} // namespace

LanguageSelector::LanguageSelector() {
    LanguageButton.SetFaces({ART_LANGUAGE_BUTTON, ART_LANGUAGE_BUTTON_HOVER});
    LanguageButton.SetTextFormat({BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET});
    LanguageButton.SetCallback([this](ActionRecord&) { OpenPopup(); });
}

EFI_STATUS LanguageSelector::Initialize(const ControlRecord& record) {
    TRY(HeaderItem::Initialize(record));
    Languages = GetOptionList(record);
    for (const QuestionOption& option : Languages.Options) {
        const int width = StringPixelWidth(HiiText(Languages.HiiHandle, option.TextId), CurrentLayout().Font);
        SetDimensions({std::max(Bounds().Width, width), Bounds().Height});
    }
    return Languages.Options.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

void LanguageSelector::SetPosition(Point position) {
    LanguageButton.SetPosition(position);
    HeaderItem::SetPosition(position);
}

EFI_STATUS LanguageSelector::Draw() {
    if (Popup) {
        TRY(Popup->Draw());
    }
    LanguageButton.SetState(BUTTON_DISABLED, Popup != nullptr);
    Current = GetSelectedLanguageIndex(ControlInfo, Languages.Options);
    ShowShortName();
    return LanguageButton.Draw();
}

void LanguageSelector::ShowShortName() {
    const String name = LanguageShortName(HiiText(Languages.HiiHandle, Languages.Options[Current].TextId));
    if (name != LanguageButton.Text()) {
        const FontSize font = CurrentLayout().Font;
        const Rect caption =
            Rect::Of(LanguageButton.Bounds().Extent()).Centered({StringPixelWidth(name, font), font.Height});
        LanguageButton.SetText(name);
        LanguageButton.SetTextOffset({caption.X, caption.Y + CAPTION_DROP});
    }
}

EFI_STATUS LanguageSelector::HandleAction(ActionRecord& action) {
    if (!Popup) {
        return LanguageButton.HandleAction(action);
    }
    const EFI_STATUS status = Popup->HandleAction(action);
    if (std::exchange(PopupDone, false)) {
        Popup->Close();
        Popup.reset();
        PopupOpen = false;
        if (Choice && *Choice != Current) {
            ApplyLanguageChoice(*Choice);
        }
    }
    return status;
}

void LanguageSelector::OpenPopup() {
    if (gSystemAccessLevel == SYSTEM_ACCESS_USER && GetInstalledPasswords().Any()) {
        return;
    }
    auto list = TryMake<LanguagePopup>(CurrentDialogLook()).value_or(nullptr);
    if (!list || IsError(list->Initialize(ControlInfo))) {
        return;
    }
    list->PlaceAbove(LanguageButton.Bounds());
    list->Select(static_cast<int>(Current));
    list->SetCallback([this](std::optional<int> index) {
        PopupDone = true;
        Choice = index;
    });
    Popup = std::move(list);
    PopupOpen = true;
    LanguageButton.SetState(BUTTON_HOVER, false);
}

void LanguageSelector::ApplyLanguageChoice(UINTN index) {
    Current = index;
    Ignore(
        ChangeQuestion(ControlInfo, [this] { OnQuestionValueChanged(ControlInfo, Languages.Options[Current].Value); }));
}
