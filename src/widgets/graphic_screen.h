// The graphical screen that setup, the boot menu, the password prompt and the firmware update each run on, from its
// start to its stop. It owns whatever lasts that long.
#pragma once

#include "graphics/artwork.h"
#include "graphics/surface.h"
#include "uefi/memory.h"

// Switches to the large text grid, makes the context, lays the background and loads the fonts. The caller has taken the
// logo down, and starts the pointer if it wants one. EFI_UNSUPPORTED without graphics output.
EFI_STATUS StartGraphicScreen();
// A screen for boxes that appear over POST or an application: it starts from what the display shows, leaves the text
// console alone, has the pointer, and gives way to StartGraphicScreen. Use it through BoxScreen.
EFI_STATUS StartOverlayScreen();
bool IsOverlayScreenUp();
// Does nothing when no screen is up.
void StopGraphicScreen();
bool IsGraphicScreenUp();

// StartPointer, and binds it to the screen.
void StartScreenPointer();

// Asks for a full repaint: the next flush starts from the bare background.
void CreateBackgroundLayers();
// The same when something else has had the screen, so that nothing of what it shows can be relied on.
void RepaintFromBackground();
// After a boot that has returned: takes the console and the pointer back.
void ResumeGraphicScreen();

// By its alpha, if it has one. A missing picture draws nothing.
void BlendImageIntoBackground(Surface background, const Artwork& picture, Point at);
// The picture that lies behind the pages of setup, as the screen's start lays it.
void PaintSetupBackground(Surface background);

// Gives the texts whose size depends on the language the size of `PlatformLang`.
void SyncLanguageFromPlatformLang();

// State that one screen keeps from its first use until the screen stops, such as the buttons and layers of the chrome.
// The parts are destroyed in the reverse of the order in which they were made, while the context and fonts still exist.
class ScreenPart {
public:
    virtual ~ScreenPart() = default;
};
void AttachToScreen(std::unique_ptr<ScreenPart> part, ScreenPart*& slot);

// The running screen's one `Part`, made on first use.
template <std::derived_from<ScreenPart> Part>
Result<Part*> PartOfScreen() {
    static ScreenPart* slot = nullptr;
    if (slot == nullptr) {
        if (!IsGraphicScreenUp()) {
            return EFI_NOT_STARTED;
        }
        AttachToScreen(TRY(TryMake<Part>()), slot);
    }
    return static_cast<Part*>(slot);
}
