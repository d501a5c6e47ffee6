#include "tools/dram/dram_timing_screen.h"

#include "art/controls.h"
#include "core/hii_strings.h"
#include "strings/dram.h"
#include "tools/dram/panel_painting.h"
#include "tools/dram/write_back.h"
#include "uefi/format.h"
#include "widgets/scroll_message_box.h"

#include <tuple>
#include <utility>

namespace {

// Opaque: even a little of the page behind showed its texts, legible, among the labels of the left column.
constexpr UINT8 PANEL_ALPHA = 255;
constexpr Color CAPTION_COLOR = 0x000000;
constexpr Color CAPTION_SHADOW = 0xFAFAFA;

EFI_STATUS HandledIf(bool handled) {
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

// Empty when nothing is marked.
String ListMarks(const DramTimingData& data) {
    String lines;
    for (int timing = 0; timing < data.TimingCount(); ++timing) {
        if (data.Marks[timing]) {
            lines += Format(u"              >>> %s = %s\n", data.TimingNames[timing], data.MarkedText(timing));
        }
    }
    return lines;
}

} // namespace

DramTimingScreen::DramTimingScreen(DialogLook look, DramTimingData data) : Look{look}, Data{std::move(data)} {
    SetArea(Layout.Panel);
    Style = PANEL_BUTTON_BALLOON | PANEL_BUTTON_BLEND | PANEL_BUTTON_GRADIENT_A | PANEL_BUTTON_SHADOW;
    FaceAlpha = PANEL_ALPHA;
    SetColors({FaceColors::Plain(Layout.Colors.BackB, CAPTION_COLOR)});
    ShadowColor = CAPTION_SHADOW;
    SetCaption(OwnText(STR_DRAM_TITLE));
    SetCaptionFont(Layout.Font);
    BalloonPosition = Layout.Balloon;
    SetFaces(1);
    BuildDramBackground(Face(ButtonFace::Normal), Layout);

    OkButton.SetFaces({ART_DIALOG_BUTTON, ART_DIALOG_BUTTON_FOCUS});
    OkButton.SetPosition(Layout.Panel.Origin() + Layout.Ok);
    OkButton.SetPalette({.Text = 0xDCDCDC, .TextFocus = 0xFAFAFA});
    OkButton.SetFont(Layout.Font);
    OkButton.SetText(OwnText(STR_DRAM_OK));
}

// They are painted on the panel's picture or over a copy of it, and that exists only from its first Draw on.
EFI_STATUS DramTimingScreen::BuildParts() {
    const Surface panel = OwnLayer().Pixels;
    PaintDramLabels(panel, Layout);
    TRY(Selector.BuildFaces(panel));
    return Grid.Build(panel);
}

EFI_STATUS DramTimingScreen::Draw() {
    const bool first = !IsDrawn();
    TRY(PanelButton::Draw());
    if (first) {
        TRY(BuildParts());
        ReleaseFaces();
    }
    DrawSpdSummary(Data.Selected(), Layout);
    TRY(Selector.Draw(Focus == Part::Slot));
    TRY(Grid.Draw(Focus == Part::Set ? std::optional{SetIndex} : std::nullopt,
                  Focus == Part::Cell ? std::optional{Cell} : std::nullopt));
    OkButton.SetState(BUTTON_HOVER, Focus == Part::Ok);
    return OkButton.Draw();
}

EFI_STATUS DramTimingScreen::HandleAction(ActionRecord& action) {
    if (Selector.IsOpen()) {
        return Selector.HandleListAction(action);
    }
    const EFI_STATUS status = action.IsKey()       ? HandleKey(action.Code())
                              : action.IsPointer() ? HandlePointer(action)
                                                   : NOT_HANDLED;
    // Esc, or a right-click that no part of the screen has taken, closes it without writing anything.
    return !Handled(status) && action.Code() == ACTION_ABORT ? CLOSE_LOOP : status;
}

EFI_STATUS DramTimingScreen::HandleKey(ActionCode code) {
    switch (code) {
    case ACTION_NEXT_ITEM:
        Focus = Focus == Part::Ok ? Part::Slot : static_cast<Part>(std::to_underlying(Focus) + 1);
        return EFI_SUCCESS;
    case ACTION_SELECT:
        return Activate();
    case ACTION_LEFT:
    case ACTION_RIGHT:
        return HandledIf((Focus == Part::Set || Focus == Part::Cell) &&
                         MoveSideways(Focus == Part::Set ? SetIndex : Cell.X, code == ACTION_LEFT ? -1 : 1));
    case ACTION_UP:
    case ACTION_DOWN:
        return HandledIf(MoveVertically(code == ACTION_UP ? -1 : 1));
    default:
        return NOT_HANDLED;
    }
}

bool DramTimingScreen::MoveSideways(int& set, int step) const {
    const int next = set + step;
    if (next < 0 || next >= Data.SetCount() || (step > 0 && !Data.Selected().HasData[next])) {
        return false;
    }
    set = next;
    return true;
}

bool DramTimingScreen::MoveVertically(int step) {
    if (Focus == Part::Set && step > 0) {
        Focus = Part::Cell;
        Cell = {SetIndex, 0};
        return true;
    }
    if (Focus != Part::Cell || Cell.Y + step >= Data.TimingCount()) {
        return false;
    }
    if (Cell.Y + step < 0) {
        Focus = Part::Set;
        SetIndex = Cell.X;
    } else {
        Cell.Y += step;
    }
    return true;
}

EFI_STATUS DramTimingScreen::HandlePointer(const ActionRecord& action) {
    const std::tuple before{Focus, SetIndex, Cell};
    if (action.IsPointerIn(Selector.Bounds())) {
        Focus = Part::Slot;
    } else if (const auto cell = Grid.CellAt(action.Pointer.Position)) {
        Focus = Part::Cell;
        Cell = *cell;
    } else if (const auto set = Grid.SetNameAt(action.Pointer.Position)) {
        Focus = Part::Set;
        SetIndex = *set;
    } else if (action.IsPointerIn(OkButton.Bounds())) {
        Focus = Part::Ok;
    } else {
        return NOT_HANDLED;
    }
    // The slot button, the value-set names and OK take every reading over them; a cell only one that moves the focus.
    const bool takenHere = action.Code() == ACTION_ABORT && Focus != Part::Cell;
    return action.Code() == ACTION_CLICK ? Activate()
                                         : HandledIf(takenHere || before != std::tuple{Focus, SetIndex, Cell});
}

EFI_STATUS DramTimingScreen::Activate() {
    switch (Focus) {
    case Part::Slot:
        return Selector.OpenList();
    case Part::Set:
        Data.ToggleValueSet(SetIndex);
        return EFI_SUCCESS;
    case Part::Cell:
        Data.ToggleCell(Cell.X, Cell.Y);
        return EFI_SUCCESS;
    case Part::Ok:
        ConfirmUpdate();
        break;
    }
    return CLOSE_LOOP;
}

void DramTimingScreen::ConfirmUpdate() const {
    const String marks = ListMarks(Data);
    const String title = OwnText(STR_DRAM_TITLE);
    if (marks.empty() || title.empty()) {
        return;
    }
    const String text =
        Format(u"\n%s \n\n\n%s             %s\n", OwnText(STR_DRAM_UPDATE), marks, OwnText(STR_DRAM_PRESS_OK));
    if (RunScrollMessageBox(Look, title, text).value_or(false)) {
        Ignore(WriteDramTimingsToSetup(Data.Marks));
    }
}
