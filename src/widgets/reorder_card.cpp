#include "widgets/reorder_card.h"

#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

void ReorderCard::SetCardText(StringView text) {
    SetText(text);
    Lines = WordWrap(text, Layout.FocusedFont, Bounds().Width - Layout.RightMargin - Layout.Origin.X);
    Lines.erase(std::ranges::find(Lines, u" "), Lines.end());
    std::erase(Lines, u"");

    const int count = static_cast<int>(Lines.size());
    if (count < Layout.MaxLines) {
        const int room = Bounds().Height - Layout.BottomMargin - Layout.Origin.Y;
        LineGap = (room - Layout.FocusedFont.LinePitch() * count) / (count + 1);
    } else {
        Lines.resize(std::max(Layout.MaxLines, 0));
        LineGap = Layout.CappedGap;
    }
}

void ReorderCard::PaintText(Surface surface, FontSize font, Color color) const {
    Point pen = Layout.Origin + Point{0, LineGap + font.Height};
    for (const String& line : Lines) {
        if (const auto text = RenderText(line, font, color)) {
            BlendLayerInto(surface, text->Pixels, {pen.X, pen.Y - text->Ascent}, BLEND_PER_PIXEL);
        }
        pen = {Layout.Origin.X + font.Width / 2, pen.Y + LineGap + font.LinePitch()};
    }
}

int ReorderCard::TextRight(FontSize font) const {
    int right = 0;
    for (UINTN line = 0; line < Lines.size(); ++line) {
        const int indent = line == 0 ? 0 : font.Width / 2;
        right = std::max(right, Layout.Origin.X + indent + StringPixelWidth(Lines[line], font));
    }
    return right;
}
