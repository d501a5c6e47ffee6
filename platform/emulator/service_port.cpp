#include "platform/emulator/service_port.h"

#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "platform/emulator/ports.h"
#include "uefi/event.h"
#include "uefi/text.h"

namespace {

// The third serial port, to which the firmware attaches no terminal.
constexpr UINT16 DATA_PORT = 0x3E8;
constexpr UINT16 FIFO_CONTROL_PORT = DATA_PORT + 2;
constexpr UINT16 LINE_STATUS_PORT = DATA_PORT + 5;
constexpr UINT8 DEEPEST_FIFO = 0xC1;
constexpr UINT8 DATA_READY = 0x01;
constexpr UINT8 NO_SUCH_PORT = 0xFF;

constexpr UINT64 TICK = Milliseconds(10);
// The firmware core signals this group whenever WaitForEvent has nothing to do.
constexpr EFI_GUID IDLE_EVENT_GROUP = "3C8D294C-5FC3-4451-BB31-C4C032295E6C"_guid;

struct IdleQuestion {
    UINT64 TicksLeft = 0;
    std::string Token;
};

constinit std::string gLine;
constinit IdleQuestion gQuestion;
volatile bool gWaitedForInput;

void Obey(std::string_view line) {
    if (const auto words = Split(line, ' '); words.size() == 3 && words[0] == "?idle") {
        gQuestion = {StrToNumber(Widen(words[1]), 10), std::string{words[2]}};
    } else {
        ApplyBoardSettings(line);
        Trace("setting", line.substr(0, line.find('=')));
    }
}

void CountIdleTick() {
    if (gQuestion.TicksLeft == 1) {
        Trace("input", "idle " + gQuestion.Token);
    }
    if (gQuestion.TicksLeft > 0) {
        --gQuestion.TicksLeft;
    }
}

void EFIAPI OnTick(EFI_EVENT /*event*/, void* /*context*/) {
    if (gWaitedForInput) {
        gWaitedForInput = false;
        CountIdleTick();
    }
    while ((InByte(LINE_STATUS_PORT) & DATA_READY) != 0) {
        if (const auto character = static_cast<char>(InByte(DATA_PORT)); character != '\n') {
            gLine += character;
        } else {
            Obey(std::exchange(gLine, {}));
        }
    }
}

void EFIAPI OnIdle(EFI_EVENT /*event*/, void* /*context*/) {
    NoteWaitingForInput();
}

} // namespace

EFI_STATUS StartServicePort() {
    if (InByte(LINE_STATUS_PORT) == NO_SUCH_PORT) {
        return EFI_NOT_FOUND;
    }
    OutByte(FIFO_CONTROL_PORT, DEEPEST_FIFO);
    TRY(Event::OnGroup(IDLE_EVENT_GROUP, OnIdle, nullptr, TPL_NOTIFY)).Release();
    // Above TPL_CALLBACK, at which some of the power-on prompts wait for their keys.
    TRY(CreateTimer(TimerPeriodic, TICK, OnTick, nullptr, TPL_NOTIFY)).Release();
    return EFI_SUCCESS;
}

void NoteWaitingForInput() {
    gWaitedForInput = true;
}
