#include "widgets/timed_message.h"

#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/popup_backdrop.h"
#include "graphics/saved_screen.h"
#include "uefi/event.h"
#include "widgets/box_screen.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"

namespace {

constexpr UINTN MAX_SECONDS = 0xFFFFFFFF;

struct TimedMessage {
    // What the screen showed before and after it was drawn.
    LayerPtr Under;
    LayerPtr Picture;
    // A popup that has opened since will put the picture back when it closes, so it has to close first.
    UINT32 PopupsUnder = 0;
    EFI_EVENT Timer = nullptr;
    bool Expired = false;
};
// Shared with the timer: touch it at TPL_CALLBACK only.
TimedMessage gTimedMessageBox;

// `area` holds what the screen shows in the message's place.
void Uncover(Surface area, const TimedMessage& message) {
    for (int y = 0; y < area.Height(); ++y) {
        for (int x = 0; x < area.Width(); ++x) {
            if (!ColorsDiffer(*area.At({x, y}), *message.Picture->Pixels.View().At({x, y}))) {
                area.Plot({x, y}, *message.Under->Pixels.View().At({x, y}));
            }
        }
    }
}

void RemoveTimedMessage() {
    const TimedMessage message = std::exchange(gTimedMessageBox, {});
    if (!message.Picture) {
        return;
    }
    const Rect area = message.Picture->Area();
    if (const LayerPtr shown = CopyBackgroundToLayer(area)) {
        Uncover(shown->Pixels, message);
        FlushLayer(*shown);
    } else if (!IsGraphicScreenUp()) {
        SavedScreen display = SaveWholeScreen();
        Uncover(display.View().Crop(area), message);
        RestoreWholeScreen(std::move(display));
    }
}

void EFIAPI CloseTimedMessage(EFI_EVENT event, void* /*context*/) {
    if (event == gTimedMessageBox.Timer) {
        gTimedMessageBox.Timer = nullptr;
        gTimedMessageBox.Expired = true;
        if (!IsGraphicScreenUp()) {
            RemoveTimedMessage();
        }
    }
    Ignore(gBS->CloseEvent(event));
}

Result<TimedMessage> DrawTimedMessage(DialogLook look, StringView title, StringView text) {
    MessageBox box{look, {.Title = title, .Text = text, .Type = MSGBOX_TYPE_NONE}};
    // Nothing listens to a close button, and a blur would outlast the box wherever something else has been drawn.
    box.SetStyle(DEFAULT_PANEL_STYLE & ~(PANEL_POPUP | PANEL_CLOSE_BUTTON));
    TimedMessage message{.Under = CopyBackgroundToLayer(box.AreaWithShadow()), .PopupsUnder = gOpenPopupCount};
    if (!message.Under) {
        return EFI_OUT_OF_RESOURCES;
    }
    TRY(box.Draw());
    ComposeAndFlush();
    message.Picture = CopyBackgroundToLayer(box.AreaWithShadow());
    if (!message.Picture) {
        box.Close();
        return EFI_OUT_OF_RESOURCES;
    }
    return message;
}

} // namespace

EFI_STATUS ShowTimedMessage(DialogLook look, StringView title, StringView message, UINTN seconds, EFI_EVENT* timer) {
    const TplGuard guard{TPL_CALLBACK};
    RemoveTimedMessage();
    const BoxScreen screen;
    TRY(screen.Status());
    Event event;
    if (seconds != 0) {
        event = TRY(CreateTimer(TimerRelative, Seconds(std::min(seconds, MAX_SECONDS)), CloseTimedMessage));
    }
    gTimedMessageBox = TRY(DrawTimedMessage(look, title, message));
    gTimedMessageBox.Timer = event.Release();
    if (timer != nullptr && seconds != 0) {
        *timer = gTimedMessageBox.Timer;
    }
    return EFI_SUCCESS;
}

bool RemoveExpiredTimedMessage() {
    const TplGuard guard{TPL_CALLBACK};
    if (!gTimedMessageBox.Expired || gOpenPopupCount > gTimedMessageBox.PopupsUnder) {
        return false;
    }
    RemoveTimedMessage();
    return true;
}
