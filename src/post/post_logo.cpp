#include "post/post_logo.h"

#include "core/boot_flow_state.h"
#include "core/pointer.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/codecs/decode_image.h"
#include "graphics/graphics_output.h"
#include "graphics/logo_screen.h"
#include "graphics/video_modes.h"
#include "protocols/logo_badging.h"
#include "protocols/post_screen.h"
#include "uefi/firmware_file.h"
#include "uefi/protocol.h"

namespace {

// Collects what has been drawn, for the boot graphics table.
class LogoPainter {
public:
    bool Draw(Buffer<> file, ImagePosition position) {
        const auto drawn = DrawImageOnScreen(std::move(file), position, std::exchange(IsFirstImage, false));
        if (drawn) {
            Area = Area.Union(drawn->Area);
            IsAnimated |= drawn->IsAnimated;
        }
        return drawn.has_value();
    }

    // False when no driver offers any.
    bool DrawBadges() {
        const auto handles = HandlesWith<LogoBadgingProtocol>();
        for (EFI_HANDLE handle : handles) {
            auto* source = FindProtocol<LogoBadgingProtocol>(handle);
            if (source == nullptr) {
                continue;
            }
            LogoBadge badge{};
            for (UINT32 instance = 0; !IsError(source->GetBadge(source, instance, &badge)); ++instance) {
                Draw(Buffer<>::Adopt(badge.File, badge.FileSize), {badge.Placement, {badge.XMargin, badge.YMargin}});
            }
        }
        return !handles.empty();
    }

    // An operating system cannot take over a picture that moves.
    void Publish() const { Ignore(PublishBootLogo(Area, !IsAnimated)); }

private:
    Rect Area;
    bool IsFirstImage = true;
    bool IsAnimated = false;
};

constinit PixelBuffer gUnderBottomLogo;
SavedScreenAreaProtocol gSavedScreenArea;

Result<Buffer<>> ReadLogoInstance(UINTN instance) {
    return ReadSectionFromFv(LogoFileGuid, EFI_SECTION_RAW, instance);
}

EFI_STATUS SaveUnderBottomLogo(Rect area) {
    gUnderBottomLogo = TRY(ReadScreenArea(area));
    gSavedScreenArea = {reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(gUnderBottomLogo.View().Data()),
                        static_cast<UINTN>(area.X), static_cast<UINTN>(area.Y), static_cast<UINTN>(area.Width),
                        static_cast<UINTN>(area.Height)};
    return InstallOnNewHandle(gSavedScreenArea);
}

EFI_STATUS DrawBottomLogo(LogoVariant variant) {
    LocateGraphicsOutput();
    const Size screen = TRY(GetGraphicsResolution());
    const ImageRecord image = TRY(DecodeImage(TRY(ReadLogoInstance(variant + 1))));
    const Rect area = Rect::At({screen.Width - image.Width(), screen.Height - image.Height()}, image.Extent());
    if (!Rect::Of(screen).Contains(area)) {
        return EFI_INVALID_PARAMETER;
    }
    if (IsError(SaveUnderBottomLogo(area))) {
        gUnderBottomLogo = {};
    }
    BltImageToScreen(image.Pixels, {PLACE_BOTTOM_RIGHT});
    return EFI_SUCCESS;
}

// The default's badges join the published picture, which waits for them. The board's logo is published alone, and
// where no driver offers badges its bottom picture follows.
enum class Extras { PUBLISHED_BADGES, BADGES_OR_BOTTOM_PICTURE };

// The given logo, else the usual one.
void DrawLogoScreen(LogoVariant variant, Extras extras) {
    const bool badgesJoinLogo = extras == Extras::PUBLISHED_BADGES;
    Ignore(SetPreferredGraphicsMode());
    auto logo = ReadLogoInstance(variant);
    if (!logo && variant != LOGO_USUAL) {
        variant = LOGO_USUAL;
        logo = ReadLogoInstance(variant);
    }
    HidePointer();
    LogoPainter painter;
    const bool logoDrawn = logo && painter.Draw(std::move(*logo), {PLACE_CENTER});
    if (logoDrawn && !badgesJoinLogo) {
        painter.Publish();
    }
    const bool badgesDrawn = painter.DrawBadges();
    if (logoDrawn && badgesJoinLogo) {
        painter.Publish();
    }
    if (!badgesJoinLogo && !badgesDrawn && gBootFlowState != BOOT_FLOW_FIRST_OPTION_ONLY) {
        Ignore(DrawBottomLogo(variant));
    }
    RefreshPointer();
    // For the boot, which puts this mode back, since the boot graphics table places the logo in it.
    if (const auto resolution = GetGraphicsResolution()) {
        gLogoResolution = *resolution;
    }
}

} // namespace

void DrawPostLogo() {
    DrawLogoScreen(LOGO_USUAL, Extras::PUBLISHED_BADGES);
}

void DrawLogoVariant(LogoVariant variant) {
    DrawLogoScreen(variant, Extras::BADGES_OR_BOTTOM_PICTURE);
}

EFI_STATUS RestoreUnderBottomLogo() {
    const auto* saved = TRY(LocateProtocol<SavedScreenAreaProtocol>());
    if (gGraphicsOutput == nullptr) {
        return EFI_NOT_FOUND;
    }
    return gGraphicsOutput->Blt(gGraphicsOutput, saved->Pixels, EfiBltBufferToVideo, 0, 0, saved->X, saved->Y,
                                saved->Width, saved->Height, saved->Width * sizeof(*saved->Pixels));
}
