// Moving the focus by one row on a page at 1920 x 1080, a second of an idle page and a blink of the caret of a focused
// text field, from the action to the pixels.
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
#include "widgets/input_source.h"

namespace {

using namespace ifr;
using namespace std::chrono_literals;

constexpr UINT64 TICKS_PER_SECOND = Milliseconds(1000) / DEFAULT_TICK_PERIOD;
constexpr UINT64 TICKS_PER_BLINK = 5;
constexpr UINT8 TEXT_LENGTH = 20;

// Every question has a condition, none of which holds, and a help text of its own, so that a focus move redraws the
// help pane as on a real page. A text question may come first, which then has the focus.
void PublishPage(int questions, bool textFirst = false) {
    std::vector<String> texts{u"Disabled", u"Enabled"};
    Code statements;
    if (textFirst) {
        texts.push_back(u"Asset Tag");
        texts.push_back(u"A name or number that identifies this computer.");
        const Question question{.Id = 0x100,
                                .Store = 1,
                                .Offset = UINT16(questions + 1),
                                .Prompt = UINT16(texts.size() - 1),
                                .Help = UINT16(texts.size())};
        Append(statements, StringQuestion(question, 0, TEXT_LENGTH));
    }
    for (UINT16 id = 1; id <= questions; ++id) {
        texts.push_back(Format(u"Onboard Device Number %d", id));
        texts.push_back(Format(u"Turns onboard device %d on or off. The change needs a restart.", id));
        const Question question{
            .Id = id, .Store = 1, .Offset = id, .Prompt = UINT16(texts.size() - 1), .Help = UINT16(texts.size())};
        Append(statements, SuppressIf(EqIdVal(1, 2), OneOf(question, Option(1, 0), Option(2, 1))));
    }
    const UINT16 size = questions + 1 + 2 * TEXT_LENGTH;
    host::Firmware::Current().Variables.Set(u"Values", STORE, Code(size));
    PublishForms(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", size), Form(1, statements)), texts);
}

bool PressAndShow(Application& application, UINT16 scanCode) {
    ActionRecord action{.Type = ACTION_TYPE_KEY};
    action.Key.ScanCode = scanCode;
    const bool handled = Handled(application.HandleAction(action));
    Ignore(application.Draw());
    ComposeAndFlush();
    return handled;
}

// One timer action, and what it changed put on the screen.
void TickAndShow(Application& application) {
    ActionRecord action{.Type = ACTION_TYPE_TIMER};
    if (Handled(application.HandleAction(action))) {
        Ignore(application.Draw());
        ComposeAndFlush();
    }
}

void MoveFocusUpAndDown(benchmark::State& state, host::GraphicsDisplay& display) {
    const auto created = Application::Create(1);
    Application& application = **created;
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

// The ticks of one second, each drawn when it is handled as the setup loop would, with the clock a second on.
void TickForOneSecond(benchmark::State& state, host::Firmware& machine) {
    // Its seconds pass without anyone waiting.
    machine.Cpu.HangLimit = host::Duration::max();
    const auto created = Application::Create(1);
    Application& application = **created;
    PressAndShow(application, SCAN_HOME);
    for ([[maybe_unused]] auto turn : state) {
        machine.Display.PixelsSent = 0;
        machine.Events.Advance(1s);
        for (UINT64 tick = 0; tick < TICKS_PER_SECOND; ++tick) {
            TickAndShow(application);
        }
        if (machine.Display.PixelsSent == 0) {
            state.SkipWithError("the clock does not change");
        }
    }
}

// The tick that makes the caret come or go, and no other: those between, one of which renews the clock, are not
// timed. The blink must draw no text, and send less than a row of the screen.
void BlinkOnce(benchmark::State& state, host::Firmware& machine) {
    machine.Cpu.HangLimit = host::Duration::max();
    const auto created = Application::Create(1);
    Application& application = **created;
    PressAndShow(application, SCAN_HOME);
    const auto tick = [&] { TickAndShow(application); };
    // The clock counts its ticks from the start, the caret only while it has the focus: two ticks without it keep the
    // clock's tick apart from the blinks. Then up to the tick before a blink.
    PressAndShow(application, SCAN_DOWN);
    tick();
    tick();
    PressAndShow(application, SCAN_UP);
    for (UINT64 ticks = 1; ticks < TICKS_PER_BLINK; ++ticks) {
        tick();
    }
    for ([[maybe_unused]] auto turn : state) {
        machine.Log.Clear();
        machine.Display.PixelsSent = 0;
        tick();
        state.PauseTiming();
        if (machine.Display.PixelsSent == 0 || machine.Display.PixelsSent >= UINTN{FRAME_SIZE.Width} ||
            !machine.Log.DrawnTexts().empty()) {
            state.SkipWithError("a blink draws more than the caret");
        }
        machine.Events.Advance(TICKS_PER_BLINK * 100ms);
        for (UINT64 ticks = 1; ticks < TICKS_PER_BLINK; ++ticks) {
            tick();
        }
        state.ResumeTiming();
    }
}

// A page of 20 questions at 1920 x 1080, in setup, on which `run` acts.
template <typename Run>
Work OnPage(int questions, Run run, bool textFirst = false) {
    return [questions, run, textFirst](benchmark::State& state) {
        FormsMachine machine;
        host::AddGeneratedFiles(machine.Volume);
        machine.Display.SetModes({{FRAME_SIZE.Width, FRAME_SIZE.Height}});
        gGraphicsOutput = &machine.Display.Protocol;
        SetSetupData(MinimalSetupData());
        PublishPage(questions, textFirst);
        if (IsError(LoadSetupState()) || IsError(StartGraphicScreen())) {
            state.SkipWithError("setup does not start");
        } else {
            run(state, machine);
        }
        Ignore(ShutDownBrowser(EFI_SUCCESS));
    };
}

Work MoveFocus(int questions) {
    return OnPage(questions,
                  [](benchmark::State& state, FormsMachine& machine) { MoveFocusUpAndDown(state, machine.Display); });
}

const Figure gMoveFocus{"Focus by one row", MoveFocus(20), 0.5, "a frame copy", CopyFrame};
const Figure gLongPage{"Focus by one row, 1,000 questions", MoveFocus(1000), 2, "20 questions", MoveFocus(20)};
const Figure gIdlePage{"An idle advanced page, one clock tick", OnPage(20, TickForOneSecond), 0.1, "a frame copy",
                       CopyFrame};
const Figure gCaretBlink{"A focused text field, one caret blink", OnPage(20, BlinkOnce, true), 0.05, "a frame copy",
                         CopyFrame};

} // namespace
