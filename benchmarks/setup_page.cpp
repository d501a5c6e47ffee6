// Moving the focus by one row on a page at 1920 x 1080, from the key to the pixels.
#include "benchmarks/figure.h"
#include "benchmarks/forms_machine.h"
#include "benchmarks/frame_copy.h"
#include "graphics/compositor.h"
#include "graphics/graphics_output.h"
#include "tests/host/forms/publish_forms.h"
#include "tests/host/support/generated_volume.h"
#include "uefi/format.h"
#include "ui/application.h"
#include "ui/chrome.h"
#include "ui/run_setup.h"
#include "ui/shut_down.h"
#include "widgets/graphic_screen.h"

namespace {

using namespace ifr;

// Every question has a condition, none of which holds.
void PublishPage(int questions) {
    std::vector<String> texts{u"Disabled", u"Enabled", u"Turns this device on or off. The change needs a restart."};
    Code statements;
    for (UINT16 id = 1; id <= questions; ++id) {
        texts.push_back(Format(u"Onboard Device Number %d", id));
        const Question question{.Id = id, .Store = 1, .Offset = id, .Prompt = UINT16(texts.size()), .Help = 3};
        Append(statements, SuppressIf(EqIdVal(1, 2), OneOf(question, Option(1, 0), Option(2, 1))));
    }
    host::Firmware::Current().Variables.Set(u"Values", STORE, Code(questions + 1));
    PublishForms(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", questions + 1), Form(1, statements)), texts);
}

bool PressAndShow(Application& application, UINT16 scanCode) {
    ActionRecord action{.Type = ACTION_TYPE_KEY};
    action.Key.ScanCode = scanCode;
    const bool handled = Handled(application.HandleAction(action));
    Ignore(application.Draw());
    ComposeAndFlush();
    return handled;
}

void MoveFocusUpAndDown(benchmark::State& state, host::GraphicsDisplay& display) {
    Application application{*TryMake<Chrome>(), 1};
    PressAndShow(application, SCAN_HOME);
    bool down = false;
    for ([[maybe_unused]] auto turn : state) {
        display.PixelsSent = 0;
        down = !down;
        if (!PressAndShow(application, down ? SCAN_DOWN : SCAN_UP) || display.PixelsSent == 0) {
            state.SkipWithError("the focus does not move");
        } else if (display.PixelsSent > FRAME_SIZE.Width * FRAME_SIZE.Height / 4) {
            state.SkipWithError("more than a quarter of the screen is sent");
        }
    }
}

Work MoveFocus(int questions) {
    return [questions](benchmark::State& state) {
        FormsMachine machine;
        host::AddGeneratedFiles(machine.Volume);
        machine.Display.SetModes({{FRAME_SIZE.Width, FRAME_SIZE.Height}});
        gGraphicsOutput = &machine.Display.Protocol;
        SetSetupData(MinimalSetupData());
        PublishPage(questions);
        if (IsError(LoadSetupState()) || IsError(StartGraphicScreen())) {
            state.SkipWithError("setup does not start");
        } else {
            MoveFocusUpAndDown(state, machine.Display);
        }
        Ignore(ShutDownBrowser(EFI_SUCCESS));
    };
}

const Figure gMoveFocus{"Focus by one row", MoveFocus(20), 4, "a frame copy", CopyFrame};
const Figure gLongPage{"Focus by one row, 1,000 questions", MoveFocus(1000), 2, "20 questions", MoveFocus(20)};

} // namespace
