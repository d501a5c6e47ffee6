// The measures, pictures and faces that the cards of the boot-priority list share.
#pragma once

#include "easymode/boot_priority/boot_kind.h"
#include "widgets/button.h"

// With which a card lies over its tile.
constexpr BlendMode CARD_BLEND{.UseColorKey = false, .UseLayerAlpha = true, .Alpha = 153};

struct BootPriorityLayout {
    constexpr Point IconPosition() const { return {Border + IconGap, (CardHeight - Icon.Height) / 2}; }

    FontSize TitleFont;
    // Beside every list, and above and below the list of options.
    Size Margin;
    int CardHeight;
    int CardGap;
    int Border;
    int ArrowHeight;
    Size Icon;
    // On either side of the icon.
    int IconGap;
    FontSize NormalFont;
    FontSize FocusedFont;
    // Above each line of a text that fills the card.
    int LineGap;
    // A card that is taken hold of grows in steps, up to one step short of this.
    Size LiftLimit;
    Size LiftStep;
};

const BootPriorityLayout& GetBootPriorityLayout();

struct BootKindLook {
    Artwork Icon;
    Artwork FocusedIcon;
    // These two stand above the list of a group's devices.
    Artwork HeaderIcon;
    EFI_STRING_ID Title;
};

const BootKindLook& LookOf(BootKind kind);

Result<PixelBuffer> MakeCardBackground(Size size, ButtonFace face);
void PaintCardIcon(Surface card, BootKind kind, ButtonFace face);
// The grip at the right end of a card, `gap` pixels inside its border.
void PaintCardMarker(Surface card, ButtonFace face, int gap = 1);
