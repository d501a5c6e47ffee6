// Finding a dialog's parts by what the screen shows, as a user does.
#pragma once

#include "graphics/pixel.h"
#include "tests/host/support/screen_test.h"
#include "uefi/format.h"

constexpr CHAR16 ENTER = CHAR_CARRIAGE_RETURN;

class DialogTest : public host::ScreenTest {
protected:
    // The smallest rectangle around the pixels of this colour.
    Rect AreaOf(UINT32 color) const {
        Rect area;
        const auto [width, height] = Machine.Display.Size();
        const std::span<const UINT32> pixels = Machine.Display.Pixels();
        for (int y = 0; y < static_cast<int>(height); ++y) {
            const UINT32* row = &pixels[UINTN{width} * y];
            for (int x = 0; x < static_cast<int>(width); ++x) {
                if ((row[x] & Pixel::RGB_MASK) == color) {
                    area = area.Union({x, y, 1, 1});
                }
            }
        }
        return area;
    }

    // Of the texts that the object draws now.
    std::vector<std::string> TextsOf(Object& object) {
        Machine.Log.Clear();
        Ignore(host::DrawAndFlush(object));
        return Machine.Log.DrawnTexts();
    }

    // "line 1" to "line <count>".
    static String NumberedLines(int count) {
        String text;
        for (int line = 1; line <= count; ++line) {
            text += Format(u"line %d\n", line);
        }
        return text;
    }

    static constexpr UINT32 PANEL_INSIDE = 0x4A0202;
    static constexpr UINT32 HIGHLIGHT = 0xFF0000;
};
