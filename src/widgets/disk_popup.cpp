#include "widgets/disk_popup.h"

#include "art/file_browser.h"
#include "graphics/blur.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/popup_backdrop.h"
#include "widgets/icon_list.h"
#include "widgets/modal_loop.h"

namespace {

constexpr Color DIMMING_COLOR = 0x050505;
constexpr UINT8 DIMMING_ALPHA = 102;
// The icons stand a little further in than the rows, from the left of the "Select Disk" button.
constexpr int ICON_CELL_FROM_BUTTON = 8;
constexpr Shape GROUND{.Style = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, .Fill = 0xEFEFEF, .End = 0xD2D2D2};

// Under the button, as high as the volumes need or the screen allows.
Rect AreaOfRows(const FileBrowserLayout& layout, int volumeCount) {
    const Rect button = layout.DiskButtonArea();
    const Size margin = layout.DiskPopupMargin;
    const int pitch = CurrentLayout().LineHeight;
    const int fitting = (gGraphicScreenContext->Bounds().Height - button.Bottom() - 2 * margin.Height) / pitch;
    return {button.X + margin.Width, button.Bottom() + margin.Height, button.Width - 2 * margin.Width,
            std::min(volumeCount, fitting) * pitch};
}

class DiskPopup : public IconList {
public:
    DiskPopup(DialogLook look, const FileBrowserLayout& layout, std::span<const VolumeEntry> volumes)
        : IconList{look, layout, AreaOfRows(layout, static_cast<int>(volumes.size()))}, Margin{layout.DiskPopupMargin} {
        std::vector<Item> items;
        for (const VolumeEntry& volume : volumes) {
            items.push_back({volume.Name, volume.IsUsb ? &ART_USB_DISK_ICON : &ART_DISK_ICON});
        }
        SetItems(std::move(items));
        HasFocus = true;
        IconCellOffset = ICON_CELL_FROM_BUTTON - Margin.Width;
    }

    EFI_STATUS Draw() override {
        const Rect& rows = Bounds();
        const Size size{rows.Width + 2 * Margin.Width, rows.Height + 2 * Margin.Height};
        PixelBuffer ground = TRY(ShapePainter(size, Rect::Of(size), GROUND));
        AddOneShotLayer(TRY(CreateLayer(rows.Centered(size).Origin(), std::move(ground), BLEND_OPAQUE)));
        return IconList::Draw();
    }

private:
    Size Margin;
};

EFI_STATUS DimScreen(ConstSurface screen) {
    PixelBuffer dimmed = TRY(PixelBuffer::CopyOf(screen));
    TRY(BoxBlur(dimmed, {5, 5}));
    dimmed.View().ForEachPixel([](Pixel& pixel) { pixel = BlendPixel(DIMMING_COLOR, pixel, DIMMING_ALPHA); });
    AddOneShotLayer(TRY(CreateLayer({}, std::move(dimmed), BLEND_OPAQUE)));
    return EFI_SUCCESS;
}

} // namespace

Result<int> RunDiskPopup(DialogLook look, const FileBrowserLayout& layout, std::span<const VolumeEntry> volumes) {
    const auto popup = TRY(TryMake<DiskPopup>(look, layout, volumes));
    LayerPtr screen = CopyBackgroundToLayer(gGraphicScreenContext->Bounds());
    if (!screen) {
        return EFI_OUT_OF_RESOURCES;
    }
    Ignore(DimScreen(screen->Pixels));

    bool finished = false;
    std::optional<int> choice;
    popup->SetCallback([&](std::optional<int> index) {
        finished = true;
        choice = index;
    });
    const EFI_STATUS status = RunModalLoop(*popup, {.Done = [&] { return finished; }});
    AddOneShotLayer(std::move(screen));
    ComposeAndFlush();
    TRY(status);
    return choice ? Result<int>{*choice} : EFI_ABORTED;
}
