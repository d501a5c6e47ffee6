#include "graphics/panel_shadow.h"

#include <array>

namespace {

constexpr int NEAR_MARGIN = 9;
constexpr int FAR_MARGIN = 14;

// The alpha of the shadow, from the body outwards.
constexpr std::array<int, 10> FAR_RAMP = {180, 150, 150, 150, 120, 90, 60, 50, 30, 20};
constexpr std::array<int, 7> TOP_RAMP = {150, 120, 90, 60, 50, 30, 20};
constexpr std::array<int, 7> LEFT_RAMP = {180, 150, 120, 90, 60, 50, 30};

// The edges of the body, all inclusive.
struct Body {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

Body BodyOf(Surface picture) {
    return {NEAR_MARGIN, NEAR_MARGIN, picture.Width() - FAR_MARGIN - 1, picture.Height() - FAR_MARGIN - 1};
}

void Darken(Surface picture, Rect area, int alpha) {
    picture.Crop(area).ForEachPixel([alpha](Pixel& pixel) { pixel.SetRgb(BlendPixel(0, pixel, alpha)); });
}

void DarkenRow(Surface picture, int y, int firstX, int lastX, int alpha) {
    Darken(picture, Rect::FromEdges(firstX, y, lastX + 1, y + 1), alpha);
}

void DarkenColumn(Surface picture, int x, int firstY, int lastY, int alpha) {
    Darken(picture, Rect::FromEdges(x, firstY, x + 1, lastY + 1), alpha);
}

// A ring of the shadow turns a corner in diagonal steps, each two pixels wide.
void DarkenStep(Surface picture, Point at, int alpha) {
    Darken(picture, Rect::At(at, {2, 1}), alpha);
}

void ShadeBottom(Surface picture, Body body) {
    for (int ring = 0; ring < std::ssize(FAR_RAMP); ++ring) {
        const int y = body.Bottom + 1 + ring;
        const int left = body.Left + 1 - ring;
        const int right = body.Right - 1 + ring;
        if (right < left) {
            continue;
        }
        const int alpha = FAR_RAMP[ring];
        const bool meetsLeftBand = ring < std::ssize(LEFT_RAMP);
        DarkenRow(picture, y, meetsLeftBand ? left : ring - 2, right, alpha);
        for (int step = 1; step <= 2; ++step) {
            if (meetsLeftBand) {
                const auto [lighter, darker] = std::minmax(alpha, LEFT_RAMP[ring]);
                DarkenStep(picture, {left - step, y - step}, darker - step * ((darker - lighter) / 3));
            }
            DarkenStep(picture, {right - 1 + step, y - step}, alpha);
        }
    }
}

void ShadeTop(Surface picture, Body body) {
    for (int ring = 0; ring < std::ssize(TOP_RAMP); ++ring) {
        const int y = body.Top - 1 - ring;
        const int left = body.Left + 1 - ring;
        const int right = body.Right - 1 + ring;
        if (right < left) {
            continue;
        }
        DarkenRow(picture, y, left, right, TOP_RAMP[ring]);
        for (int step = 1; step <= 2; ++step) {
            DarkenStep(picture, {left - step, y + step}, TOP_RAMP[ring]);
        }
        for (int step = 1; step <= 5; ++step) {
            DarkenStep(picture, {right - 1 + step, y + step}, TOP_RAMP[ring]);
        }
    }
}

void ShadeSides(Surface picture, Body body) {
    for (int ring = 0; ring < std::ssize(LEFT_RAMP); ++ring) {
        DarkenColumn(picture, body.Left - 1 - ring, body.Top + 2 - ring, body.Bottom - 2 + ring, LEFT_RAMP[ring]);
    }
    for (int ring = 0; ring < std::ssize(FAR_RAMP); ++ring) {
        const int top = ring < 3 ? body.Top + 3 + ring : body.Top + 8 - ring;
        DarkenColumn(picture, body.Right + 1 + ring, top, body.Bottom - 2 + ring, FAR_RAMP[ring]);
    }
}

} // namespace

void DrawPanelShadowOutline(Surface picture) {
    constexpr int BLACK = 255;
    const Body body = BodyOf(picture);
    if (body.Right < body.Left || body.Bottom < body.Top) {
        return;
    }
    DarkenRow(picture, body.Top, body.Left + 2, body.Right - 2, BLACK);
    DarkenRow(picture, body.Bottom, body.Left + 2, body.Right - 2, BLACK);
    DarkenColumn(picture, body.Left, body.Top + 3, body.Bottom - 3, BLACK);
    DarkenColumn(picture, body.Right, body.Top + 3, body.Bottom - 3, BLACK);
    for (int step = 1; step <= 2; ++step) {
        for (const int y : {body.Top + step, body.Bottom - step}) {
            DarkenStep(picture, {body.Left + 2 - step, y}, BLACK);
            DarkenStep(picture, {body.Right - 3 + step, y}, BLACK);
        }
    }
}

void ShadePanelEdges(Surface picture) {
    const Body body = BodyOf(picture);
    ShadeBottom(picture, body);
    ShadeTop(picture, body);
    ShadeSides(picture, body);
}
