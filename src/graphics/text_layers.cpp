#include "graphics/text_layers.h"

#include "core/debug.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr int INDENT = 2;
constexpr UINT32 BACKGROUND_FLAGS = TEXT_BG_RECT | TEXT_BG_ROUNDED | TEXT_BG_TOP_ROUNDED | TEXT_BG_BOTTOM_ROUNDED;

bool Has(const TextStyle& style, UINT32 flags) {
    return (style.Flags & flags) != 0;
}

int IndentOf(const TextStyle& style) {
    return Has(style, TEXT_INDENT) ? INDENT : 0;
}

bool IsTransparent(const TextStyle& style) {
    return !ColorsDiffer(style.Back, TransparentKey);
}

// The lines of a text, rendered and placed in a box.
class TextBlock {
public:
    // With `grows`, the box is enlarged as CreateTextLayer describes.
    static Result<TextBlock> Of(StringView text, Size box, const TextStyle& style, bool grows) {
        TextBlock block{box, style};
        block.BeginRendering();
        if (Has(style, TEXT_WRAP) && box.Width != 0) {
            const std::vector<String> lines = WordWrap(text, style.Font, box.Width);
            TRY(block.AddLines(lines, grows, TextTrace::Off));
            // As a whole, so that whoever looks for a text need not know where it breaks.
            if (!block.Lines.empty()) {
                TraceDrawnText(text);
            }
        } else {
            TRY(block.AddSingleLine(text, grows));
        }
        return block;
    }

    static Result<TextBlock> Of(std::span<const String> lines, Size box, const TextStyle& style, bool grows) {
        TextBlock block{box, style};
        block.BeginRendering();
        TRY(block.AddLines(lines.first(CountMultiStringLines(lines)), grows, TextTrace::On));
        return block;
    }

    // `origin` is where the box lies on the target.
    void Paint(Surface target, Point origin, bool blend) const {
        if (!IsTransparent(Style) && Has(Style, BACKGROUND_FLAGS)) {
            target.FillRgb(Style.Back);
            blend = true;
        }
        for (const Line& line : Lines) {
            BlitRectToSurface(target, line.Pixels.View, origin + line.Position, blend);
        }
    }

    // Without a background the layer covers only the ink, which is mostly a small part of the box.
    EFI_STATUS AddAsLayer(Point position) const {
        const Rect area = IsTransparent(Style) ? Ink() : Rect::Of(Box);
        if (!area.IsEmpty()) {
            // A background, or the ink of a single line, covers the layer whole.
            const bool covered = IsTransparent(Style) ? Lines.size() == 1 : Has(Style, BACKGROUND_FLAGS);
            auto pixels =
                TRY(covered ? PixelBuffer::AllocateUninitialized(area.Extent()) : AllocatePixels(area.Extent()));
            auto layer = TRY(CreateLayer(area.Translated(position).Origin(), std::move(pixels),
                                         IsTransparent(Style) ? BLEND_PER_PIXEL : BLEND_OPAQUE));
            Paint(layer->Pixels, -area.Origin(), false);
            AddOneShotLayer(std::move(layer));
        }
        return EFI_SUCCESS;
    }

private:
    // Rendered by the screen's cache of lines, or here when it does not keep them: the pixels, and their owner unless
    // the cache has them.
    struct LinePixels {
        ConstSurface View;
        PixelBuffer Owned;
    };

    struct Line {
        LinePixels Pixels;
        Point Position;
    };

    TextBlock(Size box, const TextStyle& style) : Box{box}, Style{style} {}

    static RenderedLines* Cache() {
        return gGraphicScreenContext != nullptr ? &gGraphicScreenContext->TextLines : nullptr;
    }

    static void BeginRendering() {
        if (RenderedLines* cache = Cache()) {
            cache->Begin();
        }
    }

    struct Rendered {
        LinePixels Pixels;
        int Ascent = 0;
    };

    Result<Rendered> Render(StringView text, TextTrace trace = TextTrace::On) const {
        if (RenderedLines* cache = Cache()) {
            if (const TextBitmap* bitmap = TRY(cache->Render(text, Style.Font, Style.Text, trace))) {
                return Rendered{{bitmap->Pixels.View(), {}}, bitmap->Ascent};
            }
        }
        TextBitmap bitmap = TRY(RenderText(text, Style.Font, Style.Text, trace));
        const ConstSurface pixels = bitmap.Pixels.View();
        return Rendered{{pixels, std::move(bitmap.Pixels)}, bitmap.Ascent};
    }

    EFI_STATUS AddSingleLine(StringView text, bool grows) {
        Rendered bitmap = TRY(Render(text));
        if (grows) {
            Box = {std::max(Box.Width, bitmap.Pixels.View.Width() + IndentOf(Style)), std::max(Box.Height, Pitch())};
        }
        if (const int top = TopOf(1); top + Pitch() <= Box.Height) {
            Place(std::move(bitmap), top);
        }
        return EFI_SUCCESS;
    }

    EFI_STATUS AddLines(std::span<const String> lines, bool grows, TextTrace trace) {
        const int count = static_cast<int>(lines.size());
        if (grows && Box.Height == 0) {
            Box.Height = count * Pitch();
        }
        int top = TopOf(count);
        for (const String& line : lines) {
            if (top + Pitch() > Box.Height) {
                break;
            }
            if (top + 2 * Pitch() > 0) {
                Place(TRY(Render(line, trace)), top);
            }
            top += Pitch();
        }
        return EFI_SUCCESS;
    }

    int Pitch() const { return Style.Font.LinePitch(); }

    int TopOf(int lineCount) const {
        if (Has(Style, TEXT_TOP) || Box.Height == Pitch()) {
            return 0;
        }
        const int spare = Box.Height - lineCount * Pitch();
        return Has(Style, TEXT_BOTTOM) ? spare : spare / 2;
    }

    int LeftOf(int width) const {
        if (Has(Style, TEXT_CENTER)) {
            return (Box.Width - width) / 2;
        }
        return Has(Style, TEXT_RIGHT) ? Box.Width - width : IndentOf(Style);
    }

    void Place(Rendered bitmap, int lineTop) {
        const Point position{LeftOf(bitmap.Pixels.View.Width()), lineTop + Style.Font.Height - bitmap.Ascent};
        Lines.push_back({std::move(bitmap.Pixels), position});
    }

    Rect Ink() const {
        Rect ink;
        for (const Line& line : Lines) {
            ink = ink.Union(Rect::At(line.Position, line.Pixels.View.Extent()));
        }
        return ink.Intersection(Rect::Of(Box));
    }

    Size Box;
    TextStyle Style;
    std::vector<Line> Lines;
};

template <typename Text>
EFI_STATUS RenderInto(Surface target, Text text, const TextStyle& style) {
    const auto block = TRY(TextBlock::Of(text, target.Extent(), style, false));
    block.Paint(target, {}, Has(style, TEXT_BLEND));
    return EFI_SUCCESS;
}

template <typename Text>
EFI_STATUS AddTextLayer(Rect area, Text text, const TextStyle& style) {
    const auto block = TRY(TextBlock::Of(text, {area.Width + IndentOf(style), area.Height}, style, true));
    return block.AddAsLayer(area.Origin());
}

} // namespace

EFI_STATUS RenderTextBuffer(Surface target, StringView text, const TextStyle& style) {
    return RenderInto(target, text, style);
}

EFI_STATUS RenderTextBuffer(Surface target, std::span<const String> lines, const TextStyle& style) {
    return RenderInto(target, lines, style);
}

EFI_STATUS CreateTextLayer(Rect area, StringView text, const TextStyle& style) {
    return text.empty() ? EFI_SUCCESS : AddTextLayer(area, text, style);
}

EFI_STATUS CreateTextLayer(Rect area, std::span<const String> lines, const TextStyle& style) {
    return CountMultiStringLines(lines) == 0 ? EFI_SUCCESS : AddTextLayer(area, lines, style);
}

EFI_STATUS CreateEllipsisTextLayer(Rect area, StringView text, const TextStyle& style) {
    if (Has(style, TEXT_ELLIPSIS) && area.Width != 0) {
        return CreateTextLayer(area, CutWithEllipsis(text, style.Font, area.Width), style);
    }
    return CreateTextLayer(area, text, style);
}
