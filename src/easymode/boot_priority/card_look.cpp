#include "easymode/boot_priority/card_look.h"

#include "art/boot_priority.h"
#include "core/hii_strings.h"
#include "easymode/easy_layout.h"
#include "easymode/tile_painting.h"
#include "graphics/image_files.h"
#include "strings/questions.h"

namespace {

constexpr BootPriorityLayout gPriorityLayout1024{
    .TitleFont = {15, 15},
    .Margin = {8, 4},
    .CardHeight = 52,
    .CardGap = 4,
    .Border = 1,
    .ArrowHeight = 16,
    .Icon = {38, 38},
    .IconGap = 2,
    .NormalFont = {13, 13},
    .FocusedFont = {15, 15},
    .LineGap = 4,
    .LiftLimit = {258, 56},
    .LiftStep = {6, 3},
};

constexpr BootPriorityLayout gPriorityLayoutWide{
    .TitleFont = {25, 25},
    .Margin = {15, 6},
    .CardHeight = 79,
    .CardGap = 6,
    .Border = 2,
    .ArrowHeight = 29,
    .Icon = {48, 52},
    .IconGap = 8,
    .NormalFont = {21, 21},
    .FocusedFont = {23, 23},
    .LineGap = 7,
    .LiftLimit = {511, 87},
    .LiftStep = {8, 4},
};

// In the order of BootKind.
constexpr BootKindLook KIND_LOOKS[] = {
    {ART_KIND_DIVIDER, ART_KIND_DIVIDER_FOCUS, ART_HEADER_CHOICE, STR_UNKNOWN_DEVICE_PRIORITIES},
    {ART_KIND_FLOPPY, ART_KIND_FLOPPY_FOCUS, ART_HEADER_FLOPPY, STR_FLOPPY_DRIVE_PRIORITIES},
    {ART_KIND_HARD_DISK, ART_KIND_HARD_DISK_FOCUS, ART_HEADER_HARD_DISK, STR_HARD_DRIVE_PRIORITIES},
    {ART_KIND_OPTICAL, ART_KIND_OPTICAL_FOCUS, ART_HEADER_OPTICAL, STR_OPTICAL_DRIVE_PRIORITIES},
    {ART_KIND_PCMCIA, ART_KIND_PCMCIA_FOCUS, ART_HEADER_PCMCIA, STR_PCMCIA_DEVICE_PRIORITIES},
    {ART_KIND_USB, ART_KIND_USB_FOCUS, ART_HEADER_USB, STR_USB_DEVICE_PRIORITIES},
    {ART_KIND_NETWORK, ART_KIND_NETWORK_FOCUS, ART_HEADER_NETWORK, STR_NETWORK_DEVICE_PRIORITIES},
    {ART_KIND_BEV, ART_KIND_BEV_FOCUS, ART_HEADER_BEV, STR_BEV_DEVICE_PRIORITIES},
    {ART_KIND_UEFI, ART_KIND_UEFI_FOCUS, ART_HEADER_UEFI, STR_UNKNOWN_DEVICE_PRIORITIES},
    {ART_KIND_UNKNOWN, ART_KIND_UNKNOWN_FOCUS, ART_HEADER_UNKNOWN, STR_UNKNOWN_DEVICE_PRIORITIES},
};

constexpr Color CARD_OUTLINE = 0x463D36;
constexpr VerticalGradient NORMAL_CARD{0x311100, 0x000000};
constexpr VerticalGradient FOCUSED_CARD{0xFFAC7F, 0x290505};

} // namespace

const BootPriorityLayout& GetBootPriorityLayout() {
    return ForScreen(gPriorityLayout1024, gPriorityLayoutWide);
}

const BootKindLook& LookOf(BootKind kind) {
    return KIND_LOOKS[static_cast<UINTN>(kind)];
}

Result<PixelBuffer> MakeCardBackground(Size size, ButtonFace face) {
    const VerticalGradient& colors = face == ButtonFace::Focus ? FOCUSED_CARD : NORMAL_CARD;
    return ShapePainter(size, Rect::Of(size),
                        {.Style = SHAPE_GRADIENT_B | SHAPE_RECT | SHAPE_WHOLE_AREA,
                         .Outline = CARD_OUTLINE,
                         .Fill = colors.Top,
                         .End = colors.Bottom});
}

void PaintCardIcon(Surface card, BootKind kind, ButtonFace face) {
    const Artwork& icon = face == ButtonFace::Focus ? LookOf(kind).FocusedIcon : LookOf(kind).Icon;
    PaintImage(card, CachedImage(icon), GetBootPriorityLayout().IconPosition());
}

void PaintCardMarker(Surface card, ButtonFace face, int gap) {
    const ImageRecord& marker = CachedImage(face == ButtonFace::Focus ? ART_CARD_MARKER_FOCUS : ART_CARD_MARKER);
    const int border = GetBootPriorityLayout().Border;
    PaintImage(card, marker,
               {card.Width() - marker.Width() - border - gap, (card.Height() - 2 * border - marker.Height()) / 2});
}
