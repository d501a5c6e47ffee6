// Draws a screen with the graphics library and the firmware's own fonts and pictures, then reports what the pointer
// does. A key sends the whole screen again; a click moves the pointer to the top left corner.

#include "art/graphics.h"
#include "core/debug.h"
#include "graphics/compositor.h"
#include "graphics/edit_field.h"
#include "graphics/fonts.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "graphics/layer_makers.h"
#include "graphics/panel_shadow.h"
#include "graphics/pointer.h"
#include "graphics/shape_painter.h"
#include "protocols/extended_key_input.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

namespace {

constexpr StringView LANGUAGE_SAMPLES[] = {
    u"System Language",
    u"Idioma del sistema: español",
    u"Systemsprache: Größe ändern",
    u"Язык системы",
    u"시스템 언어",
    u"システム言語",
    u"系统语言",
    u"系統語言",
};
constexpr Point TEXT_CORNER{60, 40};
constexpr Point PICTURE_CORNER{700, 40};

EFI_STATUS CreateBackground(GraphicScreenContext& screen) {
    const Shape gradient{.Style = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, .Fill = 0x101828, .End = 0x607090};
    auto pixels = TRY(ShapePainter(screen.ScreenSize, screen.Bounds(), gradient));
    const Surface panel = pixels.View().Crop({690, 200, 300, 160});
    DrawPanelShadowOutline(panel);
    ShadePanelEdges(panel);
    screen.BackgroundLayer = TRY(CreateLayer({}, std::move(pixels), BLEND_OPAQUE));
    screen.BackgroundLayer->Callback = HideLayerOnFlush;
    AddLayer(*screen.BackgroundLayer);
    return EFI_SUCCESS;
}

EFI_STATUS Draw(GraphicScreenContext& screen) {
    screen.BackgroundLayer->Visible = true;
    screen.ScreenUnknown = true;
    Rect row = Rect::At(TEXT_CORNER, {600, screen.Layout->LineHeight});
    const auto nextRow = [&row] { return std::exchange(row, row.Translated({0, 40})); };
    for (const StringView sample : LANGUAGE_SAMPLES) {
        TRY(CreateThemeIconLayer(row.Origin() - Point{30, 0}, row.Height));
        DrawControlText(nextRow(), sample, screen.Font, false);
    }
    DrawControlText(
        nextRow(),
        u"A focused prompt with jumping glyphs that is far too long for the room that a row of a page leaves to it",
        screen.Font, true);
    DrawControlText(nextRow(), u"\x1B[1;31;40mA warning\x1B[m and plain text", screen.Font, false);
    TRY(CreateSeparatorLayer(nextRow()));
    for (const bool useImage : {true, false}) {
        for (const bool editing : {true, false}) {
            TRY(DrawEditField({.Area = nextRow(),
                               .Text = u"3200 MHz (jedec)",
                               .Font = screen.Font,
                               .Active = true,
                               .Editing = editing,
                               .CaretIndex = 4,
                               .ShowCaret = true,
                               .UseImage = useImage}));
        }
    }
    TRY(CreateImageLayer(PICTURE_CORNER, TRY(LoadImageByGuid(ART_EDIT_FIELD))));
    ComposeAndFlush();
    return EFI_SUCCESS;
}

EFI_STATUS Run(GraphicScreenContext& screen) {
    auto* keys = TRY(HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle));
    for (PointerState pointer;;) {
        Ignore(gBS->Stall(10'000));
        if (KeyRecord key{}; !IsError(keys->ReadKey(keys, &key))) {
            TRY(Draw(screen));
        }
        TRY(ReadPointerState(pointer));
        if (pointer.EventCode != POINTER_EVENT_NONE || pointer.Wheel != 0) {
            DebugPrint(DEBUG_INFO, "pointer event %d at %d,%d wheel %d\n", pointer.EventCode, pointer.Position.X,
                       pointer.Position.Y, pointer.Wheel);
        }
        if (pointer.EventCode == POINTER_EVENT_CLICK) {
            MovePointerTo({});
        }
    }
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    gGraphicsOutput = FindProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    TRY(CreateGraphicScreenContext());
    GraphicScreenContext& screen = *gGraphicScreenContext;
    TRY(LoadFonts());
    TRY(CreateBackground(screen));
    StartPointer();
    TRY(BindPointerOverlay(screen.Pointer));
    TRY(Draw(screen));
    DebugPrint(DEBUG_INFO, "demo drawn\n");
    return Run(screen);
}
