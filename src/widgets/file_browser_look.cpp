#include "widgets/file_browser_look.h"

#include "art/file_browser.h"
#include "core/hii_strings.h"
#include "graphics/image_files.h"
#include "graphics/text_layers.h"
#include "graphics/text_metrics.h"
#include "strings/file_browser.h"

namespace {

constexpr Shape Framed(Color outline, Color inner, Color top, Color bottom) {
    return {.Style = SHAPE_RECT | SHAPE_INNER_OUTLINE | SHAPE_GRADIENT_B,
            .Outline = outline,
            .Inner = inner,
            .Fill = top,
            .End = bottom};
}

constexpr Shape Band(Color top, Color bottom) {
    return {.Style = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, .Fill = top, .End = bottom};
}

constexpr Shape WINDOW = Framed(0xADADAD, 0xFFFFFF, 0xF8F8F8, 0xC5C7C8);
constexpr Shape FILE_TITLE_BAND = Band(0x6A6A6A, 0x262626);
constexpr Shape DESCRIPTION_TITLE_BAND = Band(0x464646, 0x262626);
constexpr Shape PANEL_BODY = Framed(0x464646, 0x8D8D8D, 0xC0C0C0, 0x8D8D8D);
constexpr Shape BOTTOM_BAND = Band(0x8D8D8D, 0x464646);
constexpr Shape DISK_BUTTON = Framed(0x000000, 0xA6A6A6, 0x7D7E7D, 0x0E0E0E);
constexpr Shape DISK_BUTTON_HOVER = Framed(0x5E6F77, 0xFFFFFF, 0xCFDDE8, 0x596A72);

constexpr Color TITLE_COLOR = 0xF5F5F5;
constexpr Color LABEL_COLOR = 0x141414;

void PaintShape(Surface part, const Shape& shape) {
    ShapePainter(part, part.Bounds(), shape);
}

// Of a layer, in the coordinates of the screen.
Surface PartOf(Layer& layer, Rect area) {
    return layer.Pixels.View().Crop(area.Translated(-layer.Position));
}

EFI_STATUS PaintPanel(Layer& window, const FileBrowserLayout& layout, Rect panel, const Shape& titleBand,
                      EFI_STRING_ID title) {
    const Rect body = layout.BodyOf(panel);
    const Surface head = PartOf(window, {panel.X, panel.Y, panel.Width, layout.TitleBand});
    PaintShape(head, titleBand);
    PaintShape(PartOf(window, body), PANEL_BODY);
    PaintShape(PartOf(window, {panel.X + 1, body.Bottom(), panel.Width - 2, layout.BottomBand}), BOTTOM_BAND);
    return RenderTextBuffer(head, OwnText(title), {layout.Font, TEXT_CENTER | TEXT_BLEND, TITLE_COLOR});
}

void PaintDiskFace(Surface face, const Shape& shape, const Artwork& leftIcon, const Artwork& rightIcon) {
    PaintShape(face, shape);
    const ImageRecord& left = CachedImage(leftIcon);
    const ImageRecord& right = CachedImage(rightIcon);
    BlendLayerInto(face, left.Pixels, {2, (face.Height() - left.Height()) / 2}, BlendModeOf(left));
    BlendLayerInto(face, right.Pixels, {face.Width() - right.Width() - 1, (face.Height() - right.Height()) / 2},
                   BlendModeOf(right));
}

} // namespace

Result<LayerPtr> PaintFileBrowserWindow(const FileBrowserLayout& layout) {
    LayerPtr window = TRY(CreateLayer(layout.WindowArea(), BLEND_OPAQUE));
    window->Callback = HideLayerOnFlush;
    PaintShape(window->Pixels, WINDOW);
    TRY(PaintPanel(*window, layout, layout.FilePanel(), FILE_TITLE_BAND, STR_FILE_LIST_TITLE));
    TRY(PaintPanel(*window, layout, layout.DescriptionPanel(), DESCRIPTION_TITLE_BAND, STR_FILE_DESCRIPTION));
    TRY(RenderTextBuffer(PartOf(*window, layout.Footer()), OwnText(STR_FILE_NAME),
                         {layout.Font, TEXT_LEFT | TEXT_BLEND, LABEL_COLOR}));
    return window;
}

Rect NameBoxArea(const FileBrowserLayout& layout) {
    const Rect footer = layout.Footer();
    const int label = StringPixelWidth(OwnText(STR_FILE_NAME), layout.Font) + layout.ListInset;
    // It ends with the file list, unless a long label pushes it on.
    const int left = std::max(footer.X + label, layout.FilePanel().Right() - layout.NameBox.Width);
    return Rect::At({left, footer.Centered(layout.NameBox).Y}, layout.NameBox);
}

EFI_STATUS DressDiskButton(Button& button, const FileBrowserLayout& layout) {
    const Rect area = layout.DiskButtonArea();
    TRY(button.AllocateFaces(area.Extent(), 2));
    PaintDiskFace(button.Face(ButtonFace::Normal), DISK_BUTTON, ART_SELECT_DISK, ART_SELECT_DISK_ARROW);
    PaintDiskFace(button.Face(ButtonFace::Focus), DISK_BUTTON_HOVER, ART_SELECT_DISK_HOVER,
                  ART_SELECT_DISK_ARROW_HOVER);
    button.SetPosition(area.Origin());
    button.SetFont(layout.Font);
    button.SetTextFormat({BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET});
    button.SetTextOffset({layout.DiskTextX, (area.Height - layout.Font.Height) / 2});
    button.SetPalette({.Text = 0xD3D3D3, .TextFocus = 0xFAFAFA});
    return EFI_SUCCESS;
}
