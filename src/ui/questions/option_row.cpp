#include "ui/questions/option_row.h"

#include "art/questions.h"
#include "core/escapes.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_layers.h"
#include "graphics/text_metrics.h"
#include "ui/questions/question_change.h"
#include "ui/screen_mode.h"

namespace {

constexpr Color VALUE_TEXT = 0xC8C8C8;
constexpr Color FOCUSED_VALUE_TEXT = 0xF5F5F5;
constexpr Color GREYED_VALUE_TEXT = 0x646464;

} // namespace

void OptionRow::LoadOptions() {
    QuestionOptions list = GetOptionList(ControlInfo);
    StringsHandle = list.HiiHandle;
    Options = std::move(list.Options);
    Shown = 0;
    SyncValue();
}

String OptionRow::OptionText(UINTN index) const {
    return index < Options.size() ? HiiText(StringsHandle, Options[index].TextId) : String{};
}

void OptionRow::DropDismissedList() {
    if (List && !PopupOpen) {
        List->Close();
        List.reset();
    }
}

EFI_STATUS OptionRow::Draw() {
    DropDismissedList();
    if (List) {
        return List->Draw();
    }
    const bool greyed = TRY(IsGreyed());
    LoadOptions();
    DrawThemeIcon();
    DrawPrompt(greyed);
    return DrawValueButton(greyed);
}

// Not a Button: that would keep three pictures for every row of every page.
EFI_STATUS OptionRow::DrawValueButton(bool greyed) const {
    const LayoutMetrics& layout = CurrentLayout();
    const Rect area = ValueArea();
    TRY(CreateCachedImageLayer(area.Origin(), HasFocus ? ART_OPTION_BUTTON_FOCUS : ART_OPTION_BUTTON));
    const String text =
        CutWithEllipsis(StripEscapes(OptionText(Shown)), layout.Font, area.Width - layout.ButtonPadding.Width);
    const Color color = HasFocus ? FOCUSED_VALUE_TEXT : VALUE_TEXT;
    return CreateTextLayer(area, text,
                           {.Font = layout.Font, .Flags = TEXT_CENTER, .Text = greyed ? GREYED_VALUE_TEXT : color});
}

EFI_STATUS OptionRow::HandleAction(ActionRecord& action) {
    DropDismissedList();
    if (action.IsTimer()) {
        return !List && CountDownToRefresh() ? LoadControlValue(SetupScreen(), ControlInfo) : NOT_HANDLED;
    }
    if (IsReadOnly() || !HasFocus) {
        return NOT_HANDLED;
    }
    if (List) {
        return RunList(action);
    }
    if (!action.IsKey() && !action.IsPointerIn(Bounds())) {
        return NOT_HANDLED;
    }
    LoadOptions();
    return Activate(action.Code());
}

void OptionRow::OpenList() {
    auto list = TryMake<PopupList>(CurrentDialogLook());
    if (!list || IsError((*list)->Initialize(ControlInfo))) {
        return;
    }
    List = std::move(*list);
    List->Select(static_cast<int>(Shown));
    List->SetCallback([this](std::optional<int> index) {
        ListDone = true;
        ListChoice = index;
    });
    PopupOpen = true;
}

EFI_STATUS OptionRow::RunList(ActionRecord& action) {
    const EFI_STATUS status = HandleListAction(action);
    if (std::exchange(ListDone, false)) {
        PopupOpen = false;
        DropDismissedList();
        OnListClosed(ListChoice);
    }
    return status;
}
