#include "widgets/list_box.h"

#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr int TEXT_INDENT_PIXELS = 4;
constexpr int SCROLL_BAR_GAP = 4;

int ScrollBarRoom() {
    return CurrentLayout().ScrollBarWidth + 2 * SCROLL_BAR_GAP;
}

// The baseline that puts capitals in the middle of the font's height.
constexpr int BaselineOf(FontSize font) {
    return font.Height * 7 / 8;
}

} // namespace

ListBox::ListBox(const ListBoxSettings& settings)
    : Settings{settings}, NormalFont{CurrentLayout().Font}, SelectedFont{NormalFont} {
    Settings.VisibleRows = std::max(Settings.VisibleRows, 1);
    HasFocus = true;
    Bar.SetCallback([this](ScrollBarEvent event) { OnScroll(event); });
}

void ListBox::SetItemFont(FontSize normal, FontSize selected) {
    NormalFont = normal;
    SelectedFont = selected;
}

void ListBox::SetItems(std::vector<String> items) {
    Items = std::move(items);
    Window = {Settings.VisibleRows, ItemCount()};
    int& width = Settings.Row.Width;
    for (const String& item : Items) {
        width = std::max(width, Settings.TextMargin + StringPixelWidth(item, SelectedFont));
    }
    width += Window.NeedsScroll() ? ScrollBarRoom() : 0;
    Select(Selection);
}

void ListBox::SetItems(EFI_HII_HANDLE package, std::span<const EFI_STRING_ID> ids) {
    std::vector<String> items;
    for (const EFI_STRING_ID id : ids) {
        if (auto text = id != NO_STRING ? GetHiiString(package, id) : std::nullopt) {
            items.push_back(std::move(*text));
        }
    }
    SetItems(std::move(items));
}

void ListBox::SetHighlight(Color normalText, Color selectedText, Color bar) {
    SetHighlight(normalText, selectedText, Shape{.Style = SHAPE_SOLID, .Outline = bar});
}

void ListBox::SetHighlight(Color normalText, Color selectedText, const Shape& bar) {
    NormalText = normalText;
    SelectedText = selectedText;
    if (HighlightBar.IsEmpty()) {
        HighlightBar = ShapePainter(Settings.Row, Rect::Of(Settings.Row), bar).value_or(PixelBuffer{});
    }
}

void ListBox::SetArrowImages(const Artwork& marker) {
    const Size size = CachedImage(marker).Extent();
    MarkerRoom = size.IsEmpty() ? 0 : Settings.MarkerMargin + size.Width;
    Settings.Row.Height = std::max(Settings.Row.Height, size.Height);
    if (const int margin = size.Width + 2 * Settings.MarkerMargin; margin > Settings.TextMargin) {
        Settings.TextMargin = margin;
        Settings.Row.Width += margin;
    }
    Invalidate();
}

void ListBox::Select(int index) {
    Selection = std::max(std::min(index, ItemCount() - 1), 0);
    // A list that opens on a later page has the selection in its first row.
    if (!OwnLayer().IsListed() && Selection > Window.BottomLine()) {
        Window.ScrollTo(Selection);
    }
    Window.Reveal(Selection);
}

int ListBox::RowWidth() const {
    // What lay outside the panel would stay on the screen when the list closes.
    const int room = Bounds().Width - Settings.Offset.X - (Window.NeedsScroll() ? ScrollBarRoom() : 0);
    return std::min(Settings.Row.Width, room);
}

Rect ListBox::RowArea(int index) const {
    return Rect::At(Bounds().Origin() + Settings.Offset + Point{0, (index - Window.TopLine()) * RowPitch()},
                    {RowWidth(), Settings.Row.Height});
}

EFI_STATUS ListBox::Draw() {
    TRY(PanelButton::Draw());
    if ((ListFlags & LIST_RAISE_LAYERS) != 0) {
        RaiseLayer(OwnLayer());
    }
    for (int index = Window.TopLine(); index <= Window.BottomLine(); ++index) {
        TRY(DrawRow(index));
    }
    return DrawScrollBar();
}

int ListBox::TextX(int textWidth) const {
    if ((ListFlags & LIST_TEXT_CENTER) != 0) {
        return (RowWidth() - MarkerRoom - textWidth) / 2;
    }
    if ((ListFlags & LIST_TEXT_RIGHT) != 0) {
        return RowWidth() - textWidth - 1;
    }
    return (ListFlags & LIST_TEXT_AT_MARGIN) != 0 ? Settings.TextMargin : MarkerRoom + TEXT_INDENT_PIXELS;
}

EFI_STATUS ListBox::DrawRow(int index) {
    const Rect area = RowArea(index);
    LayerPtr row = TRY(CreateLayer(area));
    row->Pixels.View().Copy(OwnLayer().Pixels, Bounds().Origin() - area.Origin());

    const bool highlighted = index == Selection && HasFocus && !HighlightBar.IsEmpty();
    if (highlighted) {
        BlendLayerInto(row->Pixels, HighlightBar, {},
                       {.UseColorKey = false,
                        .UseLayerAlpha = Settings.BlendHighlight,
                        .Alpha = AlphaOfTransparency(Settings.HighlightTransparency)});
    }
    const FontSize font = highlighted ? SelectedFont : NormalFont;
    const String shown = CutWithEllipsis(Items[index], font, area.Width - std::max(TextX(area.Width), 0));
    const TextBitmap text = TRY(RenderText(shown, font, highlighted ? SelectedText : NormalText));
    BlendLayerInto(row->Pixels, text.Pixels, {TextX(text.Width()), Settings.TextY + BaselineOf(font) - text.Ascent},
                   BLEND_PER_PIXEL);
    AddOneShotLayer(std::move(row));
    return EFI_SUCCESS;
}

EFI_STATUS ListBox::DrawScrollBar() {
    const Rect first = RowArea(Window.TopLine());
    const Size size{CurrentLayout().ScrollBarWidth, RowPitch() * Settings.VisibleRows};
    Bar.SetArea(Rect::At({first.Right() + SCROLL_BAR_GAP, first.Y}, size));
    return Window.DrawBar(Bar);
}

EFI_STATUS ListBox::HandleAction(ActionRecord& action) {
    if (action.Code() == ACTION_ABORT) {
        return CLOSE_LOOP;
    }
    if (action.IsKey()) {
        return HandleKey(action.Code());
    }
    return action.IsPointer() ? HandleMouse(action) : NOT_HANDLED;
}

EFI_STATUS ListBox::HandleKey(ActionCode code) {
    switch (code) {
    case ACTION_UP:
        Select(Selection - 1);
        break;
    case ACTION_DOWN:
        Select(Selection + 1);
        break;
    case ACTION_PAGE_UP:
        TurnPage(-1);
        break;
    case ACTION_PAGE_DOWN:
        TurnPage(1);
        break;
    case ACTION_SELECT:
        Choose();
        break;
    case ACTION_HOME:
    case ACTION_END:
        break;
    default:
        return NOT_HANDLED;
    }
    return EFI_SUCCESS;
}

// The new selection comes to the first row when the list is paged down, and to the last when it is paged up.
void ListBox::TurnPage(int direction) {
    const int step = Settings.VisibleRows - 1;
    Select(Selection + direction * step);
    Window.ScrollTo(direction > 0 ? Selection : Selection - step);
}

void ListBox::Choose() const {
    if (OnChosen && !Items.empty()) {
        OnChosen(Selection);
    }
}

EFI_STATUS ListBox::HandleMouse(ActionRecord& action) {
    bool handled = Window.NeedsScroll() && Handled(Bar.HandleAction(action));
    const ActionCode code = action.Code();
    for (int index = Window.TopLine(); index <= Window.BottomLine(); ++index) {
        if (action.IsPointerIn(RowArea(index)) && (code == ACTION_CLICK || code == ACTION_POINTER_MOVE)) {
            code == ACTION_CLICK ? Choose() : Select(index);
            handled = true;
            break;
        }
    }
    if (action.Pointer.Wheel != 0 && !Items.empty()) {
        Select(Selection + action.Pointer.Wheel);
        MovePointerTo(RowArea(Selection).Center());
        handled = true;
    }
    HasFocus |= handled;
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

void ListBox::OnScroll(ScrollBarEvent event) {
    if (event.Code == SCROLLBAR_LINE_UP || event.Code == SCROLLBAR_LINE_DOWN) {
        Select(Selection + (event.Code == SCROLLBAR_LINE_UP ? -1 : 1));
        return;
    }
    Window.Follow(Bar, event);
    Selection = std::clamp(Selection, Window.TopLine(), Window.BottomLine());
}
