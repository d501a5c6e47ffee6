#include "ui/questions/selectable_item.h"

#include "core/hii_strings.h"
#include "forms/special_actions.h"
#include "graphics/console_colors.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "ui/page_host.h"
#include "ui/question_events.h"
#include "ui/questions/link_icons.h"
#include "ui/questions/question_change.h"

namespace {

constexpr int ICON_LEFT = 4;
constexpr int MINIMUM_ICON_WIDTH = 28;
constexpr int ICON_MARGINS = 8;
constexpr Color FOCUSED_TEXT = 0xF5F5F5;
constexpr Color GREYED_TEXT = 0x828282;
constexpr Color PLAIN_TEXT = 0xFFFFFF;

} // namespace

void SelectableItem::SetDimensions(Size size) {
    ItemSetDimensions({CurrentLayout().Item.PromptWidth, size.Height});
}

EFI_STATUS SelectableItem::Draw() {
    return DrawFormLinkItem(TRY(IsGreyed()));
}

EFI_STATUS SelectableItem::DrawFormLinkItem(bool greyed) const {
    const Rect row = PromptArea();
    Color text = greyed ? GREYED_TEXT : PLAIN_TEXT;
    if (HasFocus) {
        AddOneShotLayer(
            TRY(CreateLayer(row.Origin(), TRY(AllocatePixels(row.Extent(), HIGHLIGHT_COLOR)), BLEND_OPAQUE)));
        text = FOCUSED_TEXT;
    }
    const ImageRecord& icon = CachedImage(FindFormLinkIcon(ControlInfo));
    TRY(CreateImageLayer({row.X + ICON_LEFT, row.Centered(icon.Extent()).Y}, icon));

    const int indent = std::max(icon.Extent().Width, MINIMUM_ICON_WIDTH) + ICON_MARGINS;
    DrawFormattedText({row.X + indent, row.Y, row.Width - indent, row.Height},
                      HiiText(ControlInfo.HiiHandle, ControlInfo.PromptId),
                      {.Font = CurrentLayout().Font, .Flags = TEXT_LEFT | TEXT_ELLIPSIS, .Text = text});
    DrawThemeIcon();
    return EFI_SUCCESS;
}

EFI_STATUS SelectableItem::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return CountDownToRefresh() ? EFI_SUCCESS : NOT_HANDLED;
    }
    if (!HasFocus || !IsChosenBy(action)) {
        return NOT_HANDLED;
    }
    Follow();
    return EFI_SUCCESS;
}

void SelectableItem::Follow() const {
    const EFI_STATUS status =
        ChangeQuestion(ControlInfo, [this] { OnGotoPageRequested(Host, ControlInfo, ControlInfo.RefTargetPage); });
    if (status != EFI_SUCCESS && status != EFI_UNSUPPORTED) {
        OnGotoPageRequested(Host, ControlInfo, ControlInfo.PageNumber);
        return;
    }
    LeaveSendFormIfLinkLeadsOut(Host, ControlInfo);
    if (FormScreen* screen = Host.Screen()) {
        DispatchSpecialQuestion(*screen, ControlInfo);
    }
}
