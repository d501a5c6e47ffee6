// Lays out the buttons of the fan tuning screen.
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "strings/fan_modes.h"
#include "strings/fan_tuning.h"
#include "tools/fan/fan_button.h"
#include "tools/fan/fan_graph.h"
#include "tools/fan/fan_tuning_layout.h"

#include <algorithm>

namespace {

constexpr int SMALLEST_FONT = 8;
constexpr int SOURCE_ROW_MARGIN = 10;
constexpr int SOURCE_ROW_LIFT = 3;
constexpr int COMMAND_PADDING = 6;

// By FanMode.
constexpr EFI_STRING_ID MODE_NAMES[] = {STR_FAN_MODE_CUSTOMIZE, STR_FAN_MODE_SILENT, STR_FAN_MODE_STANDARD,
                                        STR_FAN_MODE_PERFORMANCE, STR_FAN_MODE_FULL_SPEED};

constexpr FontSize Resized(FontSize font, int change) {
    return {font.Width + change, font.Height + change};
}

// Buttons of one size and font, at equal distances.
class ButtonRun {
public:
    void Add(FanFocus element, String caption) { Entries.emplace_back(element, std::move(caption)); }
    int Count() const { return static_cast<int>(Entries.size()); }

    // Takes the largest font, up to `largest`, in which every caption fits, and gives the width of the widest. A
    // button without the focus has that font less the difference between `largest` and `atRest`.
    int FitCaptions(FontSize largest, FontSize atRest, int room) {
        FontSize font = largest;
        while (WidestIn(font) > room && font.Height > SMALLEST_FONT) {
            font = Resized(font, -1);
        }
        Fonts = {.Normal = Resized(font, atRest.Height - largest.Height), .Focus = font};
        return std::min(WidestIn(font), room);
    }

    EFI_STATUS Create(FanButtons& buttons, ScreenCanvas window, Rect area, Point pitch) const {
        for (const auto& [element, caption] : Entries) {
            buttons.push_back(TRY(TryMake<FanButton>(element, window, area, caption, Fonts)));
            area = area.Translated(pitch);
        }
        return EFI_SUCCESS;
    }

private:
    int WidestIn(FontSize font) const {
        int widest = 0;
        for (const auto& [element, caption] : Entries) {
            widest = std::max(widest, StringPixelWidth(caption, font));
        }
        return widest;
    }

    std::vector<std::pair<FanFocus, String>> Entries;
    FanButtonFonts Fonts;
};

int ListButtonHeight(const FanTuningLayout& layout) {
    return 2 * layout.ListButtonPad.Height + layout.ListFont.Height;
}

EFI_STATUS AddFanList(FanButtons& buttons, ScreenCanvas window, const FanRecords& records) {
    const FanTuningLayout& layout = CurrentFanLayout();
    ButtonRun run;
    for (const FanTuningRecord& record : records) {
        run.Add({FAN_FOCUS_FAN_LIST, run.Count()}, record.Name);
    }
    const Rect list = layout.List;
    const int padding = 2 * layout.ListButtonPad.Width;
    const int widest = run.FitCaptions(layout.ListFont, CurrentLayout().Font, list.Width - padding);
    const Size size{std::max(widest + padding, list.Width - 2 * layout.ListButtonInset),
                    std::min(ListButtonHeight(layout), list.Height / run.Count())};
    const int gap = (list.Height - run.Count() * size.Height) / (run.Count() + 1);
    return run.Create(buttons, window, Rect::At({list.Centered(size).X, list.Y + gap}, size), {0, size.Height + gap});
}

EFI_STATUS AddModeRow(FanButtons& buttons, ScreenCanvas window) {
    const FanTuningLayout& layout = CurrentFanLayout();
    ButtonRun run;
    for (const FanMode mode : FAN_MODE_ROW) {
        run.Add({FAN_FOCUS_MODES, mode}, OwnText(MODE_NAMES[mode]));
    }
    const int room = window.Origin.X + window.Pixels.Width() - layout.Bar.Right();
    const int padding = 2 * layout.ModePadX + layout.DividerWidth;
    const int width = run.FitCaptions(layout.ModeFocusFont, layout.ModeFont, room / run.Count() - padding) + padding;
    const int left = layout.Bar.Right() + (room - run.Count() * width) / 2;
    return run.Create(buttons, window, {left, layout.ModeRowY, width, layout.ModeRowHeight}, {width, 0});
}

EFI_STATUS AddSourceRow(FanButtons& buttons, ScreenCanvas window) {
    const FanTuningLayout& layout = CurrentFanLayout();
    ButtonRun run;
    for (const EFI_STRING_ID name : {STR_FAN_SOURCE_CPU, STR_FAN_SOURCE_BOARD}) {
        run.Add({FAN_FOCUS_SOURCES, run.Count()}, OwnText(name));
    }
    const int padding = 2 * layout.ListButtonPad.Width;
    const int room = (layout.Graph.Width - layout.SourceGap - SOURCE_ROW_MARGIN) / 2 - padding - layout.SourceGap;
    const Size size{run.FitCaptions(layout.ListFont, CurrentLayout().Font, room) + padding, ListButtonHeight(layout)};
    const Rect panel = layout.PlotPanel();
    const Point corner{panel.Right() - run.Count() * size.Width,
                       panel.Y - SOURCE_ROW_LIFT - FanGraph::HandleSize().Height / 2 - size.Height};
    return run.Create(buttons, window, Rect::At(corner, size), {size.Width, 0});
}

EFI_STATUS AddCommandRow(FanButtons& buttons, ScreenCanvas window) {
    const Rect first = CurrentFanLayout().CommandButton;
    ButtonRun run;
    run.Add({FAN_FOCUS_DISCARD}, OwnText(STR_FAN_DISCARD));
    run.Add({FAN_FOCUS_APPLY}, OwnText(STR_FAN_APPLY));
    run.Add({FAN_FOCUS_EXIT}, OwnText(STR_FAN_EXIT));
    run.FitCaptions(CurrentLayout().Font, CurrentLayout().Font, first.Width - 2 * COMMAND_PADDING);
    return run.Create(buttons, window, first, {first.Width + first.Width / 4, 0});
}

} // namespace

Result<FanButtons> CreateFanButtons(const FanRecords& records, ScreenCanvas window) {
    FanButtons buttons;
    TRY(AddFanList(buttons, window, records));
    TRY(AddModeRow(buttons, window));
    TRY(AddSourceRow(buttons, window));
    TRY(AddCommandRow(buttons, window));
    return buttons;
}
