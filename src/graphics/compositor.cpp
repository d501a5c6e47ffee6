#include "graphics/compositor.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "graphics/pixel_vector.h"
#include "graphics/pointer.h"
#include "uefi/tables.h"

#include <algorithm>
#include <array>

namespace {

// How near to the edge of the viewport the pointer has to come to move it.
constexpr int VIEWPORT_MARGIN = 20;

struct Columns {
    int First;
    int End;
};

// From the first pixel in which two equally long rows differ to the last; empty if they are equal.
Columns ChangedColumns(std::span<const Pixel> now, std::span<const Pixel> before) {
    const Pixel* one = now.data();
    const Pixel* other = before.data();
    const auto eightEqualAt = [&](int x) {
        const __m128i low = _mm_cmpeq_epi32(LoadFour(one + x), LoadFour(other + x));
        const __m128i high = _mm_cmpeq_epi32(LoadFour(one + x + 4), LoadFour(other + x + 4));
        return AllSet(_mm_and_si128(low, high));
    };
    // Sixteen at a time while the rows are equal, which most of a wide row is.
    const auto sixteenEqualAt = [&](int x) {
        const __m128i one0 = _mm_cmpeq_epi32(LoadFour(one + x), LoadFour(other + x));
        const __m128i one1 = _mm_cmpeq_epi32(LoadFour(one + x + 4), LoadFour(other + x + 4));
        const __m128i one2 = _mm_cmpeq_epi32(LoadFour(one + x + 8), LoadFour(other + x + 8));
        const __m128i one3 = _mm_cmpeq_epi32(LoadFour(one + x + 12), LoadFour(other + x + 12));
        return AllSet(_mm_and_si128(_mm_and_si128(one0, one1), _mm_and_si128(one2, one3)));
    };
    int first = 0;
    int end = static_cast<int>(now.size());
    while (first + 16 <= end && sixteenEqualAt(first)) {
        first += 16;
    }
    while (first + 8 <= end && eightEqualAt(first)) {
        first += 8;
    }
    while (first < end && one[first] == other[first]) {
        ++first;
    }
    while (end - 8 >= first && eightEqualAt(end - 8)) {
        end -= 8;
    }
    while (end > first && one[end - 1] == other[end - 1]) {
        --end;
    }
    return {first, end};
}

// The viewport has two places on each axis, one at either end of the screen.
int FollowOnAxis(int pointer, int viewport, int modeLength, int screenLength) {
    if (pointer > viewport + modeLength - VIEWPORT_MARGIN) {
        return screenLength - modeLength;
    }
    return pointer < viewport + VIEWPORT_MARGIN ? 0 : viewport;
}

Point PositionOf(const PointerOverlay& pointer) {
    return {static_cast<UINT16>(*pointer.X), static_cast<UINT16>(*pointer.Y)};
}

// Where the viewport has to go; nothing if it may stay.
std::optional<Point> ViewportMove(const GraphicScreenContext& screen) {
    if (!IsPointerBoundTo(screen.Pointer) || !screen.IsVirtualScreen()) {
        return std::nullopt;
    }
    const Point pointer = PositionOf(screen.Pointer);
    const Rect viewport = screen.Viewport();
    const Point wanted{FollowOnAxis(pointer.X, viewport.X, viewport.Width, screen.ScreenSize.Width),
                       FollowOnAxis(pointer.Y, viewport.Y, viewport.Height, screen.ScreenSize.Height)};
    return wanted != viewport.Origin() ? std::optional{wanted} : std::nullopt;
}

// One pass over some of the layers. While it lasts, the pointer's timer is stopped and the pass draws the cursor.
class FlushPass {
public:
    explicit FlushPass(GraphicScreenContext& screen) : Screen{screen}, HasCursor{IsPointerBoundTo(screen.Pointer)} {
        if (HasCursor && Screen.Pointer.Paused != 1) {
            Screen.Pointer.Paused = 1;
            Ignore(gBS->SetTimer(Screen.Pointer.CursorTimer, TimerCancel, 0));
            ResumesTimer = true;
        }
    }
    FlushPass(const FlushPass&) = delete;
    FlushPass& operator=(const FlushPass&) = delete;

    ~FlushPass() {
        if (ResumesTimer) {
            Ignore(gBS->SetTimer(Screen.Pointer.CursorTimer, TimerPeriodic, CURSOR_TIMER_PERIOD));
            Screen.Pointer.Paused = 0;
        }
    }

    template <typename Takes>
    void Run(Takes takes) {
        MoveViewport();
        const std::optional<int> finalRowsEnd = EndOfFinalBackgroundRows(takes);
        Screen.Layers.ForEach([&](Layer& layer) {
            if (layer.Visible && takes(layer)) {
                if (finalRowsEnd && &layer == Screen.BackgroundLayer.get()) {
                    ComposeSearching(layer, *finalRowsEnd);
                } else {
                    Compose(layer);
                }
            }
        });
        Screen.Layers.ForEach([&](Layer& layer) {
            if (layer.Visible && takes(layer)) {
                Flush(layer);
            }
        });
    }

    void Compose(Layer& layer) {
        BlendLayerIntoRgb(Screen.ComposeBuffer, layer.Picture(), layer.Position, layer.Blend);
        Drawn(layer);
    }

    void Flush(Layer& layer) {
        const Rect area = layer.Area().Intersection(Screen.Bounds());
        if (!area.IsEmpty() && !IsUpToDate(area)) {
            Update(area, &layer == Screen.BackgroundLayer.get());
            NoteUpToDate(area);
        }
        LayerList::FinishFlush(layer);
    }

    void MoveViewport() {
        if (const auto origin = ViewportMove(Screen)) {
            Screen.ViewportX = origin->X;
            Screen.ViewportY = origin->Y;
            // Off the viewport too, the buffers hold the whole picture, so nothing has to be drawn anew.
            SendWhole(Screen.Bounds());
        }
    }

private:
    // The rows of the background above every other layer of the pass are final once it has been composed, and no flush
    // before its own changes them in the shown buffer. Nothing when its flush would not look for its first changed row,
    // or when smoothing its edges makes a pixel depend on its neighbours.
    template <typename Takes>
    std::optional<int> EndOfFinalBackgroundRows(Takes takes) const {
        const Layer* background = Screen.BackgroundLayer.get();
        if (background == nullptr || Screen.ScreenUnknown || background->Blend.SmoothEdges) {
            return std::nullopt;
        }
        int end = Screen.Bounds().Bottom();
        Screen.Layers.ForEach([&](const Layer& layer) {
            const Rect area = layer.Area().Intersection(Screen.Bounds());
            if (&layer != background && layer.Visible && takes(layer) && !area.IsEmpty()) {
                end = std::min(end, area.Y);
            }
        });
        return end;
    }

    // Composes the background, comparing its rows above `end` with the shown buffer as soon as they are blended. An
    // opaque one leaves the rows that the shown buffer already holds as they are, since the compose buffer holds them
    // too.
    void ComposeSearching(Layer& layer, int end) {
        const Rect area = layer.Area().Intersection(Screen.Bounds());
        const int searchEnd = std::clamp(end, area.Y, area.Bottom());
        const Rect above = Rect::FromEdges(0, 0, Screen.ScreenSize.Width, searchEnd);
        const Surface compose = Screen.ComposeBuffer;
        const ConstSurface shown = Screen.ShownBuffer.View().Crop(above);
        // Nothing reads these rows again in this pass but for what it sends, so they need not stay in the cache.
        const int changed =
            IsOpaque(layer.Blend)
                ? StreamRgbComparing(compose.Crop(above), layer.Picture(), layer.Position, shown)
                : BlendLayerIntoComparing(compose.Crop(above), layer.Picture(), layer.Position, layer.Blend, shown);
        const Rect below = Rect::FromEdges(0, searchEnd, Screen.ScreenSize.Width, Screen.ScreenSize.Height);
        BlendLayerInto(compose.Crop(below), layer.Picture(), layer.Position - below.Origin(), layer.Blend);
        Searched = {.Area = area, .Row = std::max(changed, area.Y), .Found = changed < searchEnd};
        Drawn(layer);
    }

    bool IsUpToDate(Rect area) const {
        return std::ranges::any_of(UpToDate, [area](Rect done) { return done.Contains(area); });
    }

    // In place of the smallest of them, if that is smaller.
    void NoteUpToDate(Rect area) {
        const auto size = [](Rect rect) { return rect.Width * rect.Height; };
        Rect& smallest = *std::ranges::min_element(UpToDate, {}, size);
        if (size(area) > size(smallest)) {
            smallest = area;
        }
    }

    static void Drawn(Layer& layer) {
        if (layer.Callback != nullptr) {
            layer.Callback(layer, LAYER_EVENT_DRAWN);
        }
    }

    Point PointerPosition() const { return PositionOf(Screen.Pointer); }

    // A repaint of the background goes out whole, and so also wipes what other drivers have written on the screen.
    void Update(Rect area, bool isBackground) {
        if (Screen.ScreenUnknown) {
            SendWhole(area);
            Screen.ScreenUnknown = !isBackground && area != Screen.Bounds();
        } else if (!isBackground) {
            SendChanges(area);
        } else if (const int top = FirstChangedRow(area); top != area.Bottom()) {
            CopyToShown(Rect::FromEdges(area.X, top, area.Right(), area.Bottom()));
            Transfer(area);
        }
    }

    Columns ChangedColumnsOf(Rect area, int y) const {
        return ChangedColumns(Screen.ComposeBuffer.View().Row(y).subspan(area.X, area.Width),
                              Screen.ShownBuffer.View().Row(y).subspan(area.X, area.Width));
    }

    // The bottom of the area if there is none.
    int FirstChangedRow(Rect area) const {
        int y = area.Y;
        if (area == Searched.Area) {
            if (Searched.Found) {
                return Searched.Row;
            }
            y = Searched.Row;
        }
        for (; y < area.Bottom(); ++y) {
            if (const auto [first, end] = ChangedColumnsOf(area, y); first != end) {
                return y;
            }
        }
        return area.Bottom();
    }

    // One transfer for each run of changed rows, as wide as its changes.
    void SendChanges(Rect area) {
        Rect band;
        for (int y = area.Y; y < area.Bottom(); ++y) {
            if (const auto [first, end] = ChangedColumnsOf(area, y); first != end) {
                const Rect changed{area.X + first, y, end - first, 1};
                CopyToShown(changed);
                band = band.Union(changed);
            } else if (!band.IsEmpty()) {
                Transfer(std::exchange(band, {}));
            }
        }
        Transfer(band);
    }

    void SendWhole(Rect area) {
        CopyToShown(area);
        Transfer(area);
    }

    void CopyToShown(Rect area) {
        Screen.ShownBuffer.View().Copy(Screen.ComposeBuffer.View().Crop(area), area.Origin());
    }

    // The two buffers are equal in the area, so the cursor can be drawn into one and wiped with the other.
    void Transfer(Rect area) {
        const Rect viewport = Screen.Viewport();
        area = area.Intersection(viewport);
        if (area.IsEmpty() || gGraphicsOutput == nullptr) {
            return;
        }
        const Surface shown = Screen.ShownBuffer;
        Rect underCursor;
        if (HasCursor) {
            BlendLayerInto(shown.Crop(area), CursorImage(), PointerPosition() - area.Origin(), BLEND_KEYED);
            underCursor = Rect::At(PointerPosition(), CursorImage().Extent()).Intersection(area);
        }
        Ignore(gGraphicsOutput->Blt(gGraphicsOutput, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(shown.Data()),
                                    EfiBltBufferToVideo, area.X, area.Y, area.X - viewport.X, area.Y - viewport.Y,
                                    area.Width, area.Height, shown.Stride() * sizeof(Pixel)));
        CopyToShown(underCursor);
    }

    ConstSurface CursorImage() const {
        const PointerOverlay& pointer = Screen.Pointer;
        const UINTN count = pointer.CursorImage != nullptr ? UINTN{pointer.CursorWidth} * pointer.CursorHeight : 0;
        return {{reinterpret_cast<const Pixel*>(pointer.CursorImage), count},
                {pointer.CursorWidth, pointer.CursorHeight}};
    }

    GraphicScreenContext& Screen;
    bool HasCursor;
    bool ResumesTimer = false;
    // The largest areas that this pass has brought up to date, such as the rows that a move of the focus wipes. Most
    // layers lie inside one and need no look of their own.
    std::array<Rect, 4> UpToDate;
    // What composing the background found out: no row of the area above `Row` differs from the shown buffer, and
    // `Row` does if `Found`.
    struct {
        Rect Area;
        int Row = 0;
        bool Found = false;
    } Searched;
};

} // namespace

void ComposeAndFlush() {
    if (gGraphicScreenContext != nullptr) {
        FlushPass{*gGraphicScreenContext}.Run([](const Layer&) { return true; });
    }
}

void ComposeAndFlushInRect(Rect area) {
    if (gGraphicScreenContext != nullptr) {
        FlushPass{*gGraphicScreenContext}.Run([area](const Layer& layer) { return area.Contains(layer.Area()); });
    }
}

void FlushLayer(Layer& layer) {
    if (gGraphicScreenContext != nullptr) {
        FlushPass pass{*gGraphicScreenContext};
        pass.Compose(layer);
        pass.Flush(layer);
    }
}

void FollowPointerViewport() {
    // A pass restarts the cursor's timer, which would never fire if there were one in every turn of a loop.
    if (gGraphicScreenContext != nullptr && ViewportMove(*gGraphicScreenContext)) {
        FlushPass{*gGraphicScreenContext}.MoveViewport();
    }
}
