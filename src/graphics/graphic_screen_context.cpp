#include "graphics/graphic_screen_context.h"

#include "graphics/graphics_output.h"
#include "graphics/pointer.h"

GraphicScreenContext* gGraphicScreenContext;

void GraphicScreenContext::SeedShownBuffer(ConstSurface picture) {
    BlendLayerInto(ShownBuffer, picture, {}, BLEND_OPAQUE);
    ScreenUnknown = true;
}

EFI_STATUS CreateGraphicScreenContext(ScreenExtent extent) {
    if (gGraphicScreenContext != nullptr) {
        return EFI_ALREADY_STARTED;
    }
    const Size mode = TRY(GetGraphicsResolution());
    auto context = TRY(TryMake<GraphicScreenContext>());
    context->ModeSize = mode;
    context->ScreenSize = extent == ScreenExtent::VideoMode ? mode : AtLeastMinimumScreen(mode);

    // The pointer reads ShownBuffer over all of its range, which is never below the minimum.
    context->ComposeBuffer = TRY(AllocatePixels(AtLeastMinimumScreen(mode), 0));
    context->ShownBuffer = TRY(AllocatePixels(AtLeastMinimumScreen(mode), 0));
    context->Pointer.ShownBuffer = &context->ShownBuffer.View().Data()->Value;
    context->Pointer.ViewportX = &context->ViewportX;
    context->Pointer.ViewportY = &context->ViewportY;

    context->Layout = &SelectLayoutMetrics(context->ScreenSize);
    context->Font = context->Layout->Font;
    context->RowHeight = context->Font.LinePitch();
    context->LanguageFont = context->Layout->LanguageFonts.front().Font;

    if (extent == ScreenExtent::VideoMode) {
        SetTimerTick(TimerTick::Fast);
    }
    gGraphicScreenContext = context.release();
    return EFI_SUCCESS;
}

void FreeGraphicScreenContext() {
    if (gGraphicScreenContext != nullptr && IsPointerBoundTo(gGraphicScreenContext->Pointer)) {
        StopPointer();
    }
    delete std::exchange(gGraphicScreenContext, nullptr);
    SetTimerTick(TimerTick::Legacy);
}

const LayoutMetrics& CurrentLayout() {
    return gGraphicScreenContext != nullptr ? *gGraphicScreenContext->Layout : SelectLayoutMetrics(MINIMUM_SCREEN_SIZE);
}
