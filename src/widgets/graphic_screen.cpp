#include "widgets/graphic_screen.h"

#include "art/screen.h"
#include "core/languages.h"
#include "core/screen_buffer.h"
#include "core/text_modes.h"
#include "graphics/fonts.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/pointer.h"
#include "graphics/saved_screen.h"
#include "graphics/video_modes.h"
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

bool gIsOverlay = false;
// POST may be watching the pointer, and goes on doing so after an overlay.
bool gPointerRanBeforeOverlay = false;

// Its pixels exist only while the first popup blurs the screen.
EFI_STATUS AddPopupBackdropLayer(GraphicScreenContext& screen) {
    screen.PopupBackdropLayer = TRY(CreateLayer({}, PixelBuffer{}, BLEND_OPAQUE));
    screen.PopupBackdropLayer->Callback = HideLayerOnFlush;
    screen.PopupBackdropLayer->Visible = false;
    AddLayer(*screen.PopupBackdropLayer);
    return EFI_SUCCESS;
}

EFI_STATUS TakeOverDisplay(GraphicScreenContext& screen) {
    SavedScreen display = SaveWholeScreen();
    if (display.Pixels.empty()) {
        return EFI_OUT_OF_RESOURCES;
    }
    screen.SeedShownBuffer(display.View());
    screen.ComposeBuffer.View().Copy(screen.ShownBuffer);
    return AddPopupBackdropLayer(screen);
}

// Gives a new context its first picture and the fonts, or frees it.
EFI_STATUS FurnishScreen(EFI_STATUS (*layPicture)(GraphicScreenContext&)) {
    if (const EFI_STATUS status = layPicture(*gGraphicScreenContext); IsError(status)) {
        StopGraphicScreen();
        return status;
    }
    SyncLanguageFromPlatformLang();
    Ignore(LoadFonts());
    return EFI_SUCCESS;
}

EFI_STATUS LayBackground(GraphicScreenContext& screen) {
    screen.BackgroundLayer =
        TRY(CreateLayer({}, TRY(PixelBuffer::AllocateUninitialized(screen.ScreenSize)), BLEND_OPAQUE));
    Layer& background = *screen.BackgroundLayer;
    background.Callback = HideLayerOnFlush;
    PaintSetupBackground(background.Pixels);
    AddLayer(background);
    screen.SeedShownBuffer(background.Pixels);
    return AddPopupBackdropLayer(screen);
}

void TakeConsole() {
    SetScreenGrid({MAX_SCREEN_COLUMNS, MAX_SCREEN_ROWS});
    SetConsoleTextMode();
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
}

} // namespace

EFI_STATUS StartGraphicScreen() {
    if (gIsOverlay) {
        StopGraphicScreen();
    }
    if (IsGraphicScreenUp()) {
        return EFI_ALREADY_STARTED;
    }
    TakeConsole();
    TRY(CreateGraphicScreenContext());
    SignalGuidNotify(GraphicScreenStartGuid);
    return FurnishScreen(LayBackground);
}

EFI_STATUS StartOverlayScreen() {
    LocateGraphicsOutput();
    TRY(CreateGraphicScreenContext(ScreenExtent::VideoMode));
    TRY(FurnishScreen(TakeOverDisplay));
    gIsOverlay = true;
    gPointerRanBeforeOverlay = gPointer != nullptr;
    StartScreenPointer();
    return EFI_SUCCESS;
}

bool IsOverlayScreenUp() {
    return gIsOverlay;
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
    if (std::exchange(gIsOverlay, false) && gPointerRanBeforeOverlay) {
        StartPointer();
    }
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

void RepaintFromBackground() {
    if (IsGraphicScreenUp() && gGraphicScreenContext->BackgroundLayer) {
        CreateBackgroundLayers();
        gGraphicScreenContext->SeedShownBuffer(gGraphicScreenContext->BackgroundLayer->Pixels);
    }
}

void ResumeGraphicScreen() {
    TakeConsole();
    StartScreenPointer();
    RepaintFromBackground();
}

void BlendImageIntoBackground(Surface background, const Artwork& picture, Point at) {
    if (const auto image = LoadImageByGuid(picture)) {
        BlendLayerInto(background, image->Pixels, at, image->HasAlpha ? BLEND_PER_PIXEL : BLEND_OPAQUE);
    }
}

void PaintSetupBackground(Surface background) {
    background.Fill(PLAIN_BACKGROUND);
    if (const auto picture = LoadImageByGuid(ART_SETUP_BACKGROUND)) {
        background.Copy(picture->Pixels);
    }
    if (IsGraphicScreenUp()) {
        BlendImageIntoBackground(background, ART_BACKGROUND_INSET, gGraphicScreenContext->Layout->BackgroundInset);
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
