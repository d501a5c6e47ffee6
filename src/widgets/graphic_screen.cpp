#include "widgets/graphic_screen.h"

#include "art/screen.h"
#include "core/languages.h"
#include "core/screen_buffer.h"
#include "graphics/fonts.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/pointer.h"
#include "protocols/setup_signals.h"
#include "uefi/protocol.h"

namespace {

// Shows beside a background that is smaller than the screen, and in place of a missing one.
constexpr Color PLAIN_BACKGROUND = 0x08090B;

struct AttachedPart {
    std::unique_ptr<ScreenPart> Part;
    ScreenPart** Slot;
};
std::vector<AttachedPart> gParts;

EFI_STATUS LayBackground(GraphicScreenContext& screen) {
    screen.BackgroundLayer =
        TRY(CreateLayer({}, TRY(AllocatePixels(screen.ScreenSize, PLAIN_BACKGROUND)), BLEND_OPAQUE));
    Layer& background = *screen.BackgroundLayer;
    background.Callback = HideLayerOnFlush;
    if (const auto picture = LoadImageByGuid(ART_SETUP_BACKGROUND)) {
        background.Pixels.View().Copy(picture->Pixels);
    }
    BlendImageIntoBackground(background.Pixels, ART_BACKGROUND_INSET, screen.Layout->BackgroundInset);
    AddLayer(background);
    screen.SeedShownBuffer(background.Pixels);

    screen.PopupBackdropLayer = TRY(CreateLayer(screen.Bounds(), BLEND_OPAQUE));
    screen.PopupBackdropLayer->Callback = HideLayerOnFlush;
    screen.PopupBackdropLayer->Visible = false;
    AddLayer(*screen.PopupBackdropLayer);
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS StartGraphicScreen() {
    if (IsGraphicScreenUp()) {
        return EFI_ALREADY_STARTED;
    }
    gScreenRows = MAX_SCREEN_ROWS;
    gScreenColumns = MAX_SCREEN_COLUMNS;
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    TRY(CreateGraphicScreenContext());
    SignalGuidNotify(GraphicScreenStartGuid);
    if (const EFI_STATUS status = LayBackground(*gGraphicScreenContext); IsError(status)) {
        StopGraphicScreen();
        return status;
    }
    SyncLanguageFromPlatformLang();
    Ignore(LoadFonts());
    return EFI_SUCCESS;
}

void StopGraphicScreen() {
    if (!IsGraphicScreenUp()) {
        return;
    }
    while (!gParts.empty()) {
        // Off the list first: a destructor may ask for another part.
        const AttachedPart last = std::move(gParts.back());
        gParts.pop_back();
        *last.Slot = nullptr;
    }
    FreeGraphicScreenContext();
    UnloadFonts();
}

bool IsGraphicScreenUp() {
    return gGraphicScreenContext != nullptr;
}

void StartScreenPointer() {
    if (IsGraphicScreenUp()) {
        StartPointer();
        Ignore(BindPointerOverlay(gGraphicScreenContext->Pointer));
    }
}

void CreateBackgroundLayers() {
    if (IsGraphicScreenUp() && gGraphicScreenContext->BackgroundLayer) {
        gGraphicScreenContext->BackgroundLayer->Visible = true;
    }
}

void BlendImageIntoBackground(Surface background, const Artwork& picture, Point at) {
    if (const auto image = LoadImageByGuid(picture)) {
        BlendLayerInto(background, image->Pixels, at, image->HasAlpha ? BLEND_PER_PIXEL : BLEND_OPAQUE);
    }
}

void SyncLanguageFromPlatformLang() {
    const auto& fonts = CurrentLayout().LanguageFonts;
    const auto match = std::ranges::find(fonts, CurrentLanguage(), &LanguageFont::Language);
    if (IsGraphicScreenUp() && match != fonts.end()) {
        gGraphicScreenContext->LanguageFont = match->Font;
    }
}

void AttachToScreen(std::unique_ptr<ScreenPart> part, ScreenPart*& slot) {
    slot = part.get();
    gParts.push_back({std::move(part), &slot});
}
