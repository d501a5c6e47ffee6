// Texts of forms and messages, which may hold colour and position codes.
#pragma once

#include "graphics/text_layers.h"

#include <vector>

struct TextSegment {
    String Text;
    Color TextColor = 0;
    // On the screen, from a position code. Without it the segment follows the one before.
    std::optional<int> X;
};

bool HasTextCodes(StringView text);

// The runs of text between the codes. A text without codes is one segment, or none if it is empty.
std::vector<TextSegment> SplitColouredText(StringView text, FontSize font, Color startColor);

// The text without its codes.
String JoinTextSegments(StringView text);

// The first segment without trailing blanks; a text without codes as it is.
String TrimmedFirstTextSegment(StringView text);

// A label that ends in a colon, without the blanks before it. Drivers pad their labels to line the colons up in a
// console's even columns, which a proportional font does not have.
String WithoutPaddingBeforeColon(StringView text);

// As one-shot layers. A text with codes is wrapped unless TEXT_ELLIPSIS is set, a plain one only with TEXT_WRAP.
void DrawFormattedText(Rect area, StringView text, const TextStyle& style);

// In the colours of a console text attribute. If its two halves are equal there is no background.
void DrawAttributedText(Point at, StringView text, FontSize font, UINT8 attribute);

// The prompt of a row.
void DrawControlText(Rect area, StringView text, FontSize font, bool highlighted, bool greyed = false);
