// Runs code that waits for the user or never returns, so that a test can be written as a straight line:
//
//     Cpu.Start([] { Ignore(HandShake()); });
//     Cpu.RunFor(2s);
//     Keyboard.Press(SCAN_F2);
//     ASSERT_TRUE(Cpu.RunUntil([&] { return Log.Drew("Exit"); }));
//
// The code has a thread of its own, only for the sake of its stack: it and the test take turns and never run at once.
// It gives way only where it lets time pass. After a reset it stays where it is, with no destructor run, as on a board.
#pragma once

#include "tests/host/firmware/event_scheduler.h"

#include <memory>
#include <thread>

namespace host {

enum class RunState {
    NotStarted,
    Running,
    Returned,
    Reset,
    // Left for good in another way: an operating system took over, or the processor was stopped.
    Halted,
};

class Processor {
public:
    explicit Processor(EventScheduler& events) : Events{events} {}

    // Runs `code` until it first lets time pass, or ends.
    void Start(std::function<void()> code);
    // Runs `code` until it ends, or for `limit`.
    RunState Run(std::function<void()> code, Duration limit = 60s);

    // These go on with the started code. With none running they just let the time pass.
    void RunFor(Duration span);
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Duration limit = 60s);
    RunState RunToEnd(Duration limit = 60s);

    RunState State() const { return Current; }
    bool HasStopped() const { return Current == RunState::Reset || Current == RunState::Halted; }

    // For services and scripted images: the started code goes no further.
    [[noreturn]] void Stop(RunState reason = RunState::Halted);
    // For the firmware, whenever time has passed.
    void OnTimePassed();

    // Code that the test calls directly counts as hung once it has waited this long in all.
    Duration HangLimit = 600s;

private:
    struct Turns;

    bool InStartedCode() const { return Current == RunState::Running && std::this_thread::get_id() == Thread; }
    void Resume(std::function<bool()> pauseWhen);

    EventScheduler& Events;
    // Shared with the thread, which may outlive this object.
    std::shared_ptr<Turns> Baton;
    std::thread::id Thread;
    std::function<bool()> PauseWhen;
    RunState Current = RunState::NotStarted;
    Duration LastSupervised{};
};

} // namespace host
