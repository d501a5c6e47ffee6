// What the two halves of the date and time picker share: their look, two arrow buttons, and fields that the pointer
// lights up and focuses.
#pragma once

#include "graphics/text_layers.h"
#include "widgets/button.h"
#include "widgets/date_time_editor.h"

class PickerPane : public Control {
public:
    // Only the pointer: keys go straight to the editor.
    EFI_STATUS HandleAction(ActionRecord& action) override;

protected:
    // A place that the pointer can be over. Only a day has a value.
    struct Target {
        TimeField Field;
        int Day = 0;

        bool operator==(const Target&) const = default;
    };

    struct TextColors {
        Color Text;
        std::optional<Color> Back;
    };

    static constexpr Color FOCUS_COLOR = 0xFF0200;
    static constexpr Color HOVER_COLOR = 0xFFFFFF;

    explicit PickerPane(DateTimeEditor& editor);

    virtual std::optional<Target> TargetAt(Point point) const = 0;

    static void DressArrow(Button& arrow, ButtonGlyph glyph, const ButtonFormats& formats);
    static EFI_STATUS DrawWell(Rect area);
    // Centred in the cell.
    EFI_STATUS DrawCell(Rect cell, StringView text, const TextColors& colors, UINT32 align = TEXT_CENTER) const;
    int WidthOf(StringView text) const;

    DateTimeEditor& Editor;
    const DateTimePickerMetrics& Metrics;
    FontSize Font;
    // Towards the earlier and the later value.
    Button BackArrow;
    Button ForwardArrow;
    std::optional<Target> Hovered;
};
