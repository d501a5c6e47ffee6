/*
 * Lets a test and the code it started take turns on two threads. Start creates the thread and a
 * baton; Resume hands over the turn along with a condition for getting it back. OnTimePassed
 * checks that condition on the started thread and returns the turn when it holds. Once the code
 * has returned, RunUntil moves time forward itself.
 */
#include "tests/host/firmware/processor.h"

#include "tests/host/firmware/interface.h"

#include <condition_variable>
#include <mutex>

namespace host {

struct Processor::Turns {
    enum class Side { Test, Code };

    void Pass(Side side) {
        const std::scoped_lock lock{Mutex};
        Turn = side;
        Changed.notify_all();
    }

    void Await(Side side) {
        std::unique_lock lock{Mutex};
        // The predicate covers a turn that was passed before the wait began, and wakeups without a
        // cause.
        Changed.wait(lock, [&] { return Turn == side; });
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    Side Turn = Side::Test;
};

void Processor::Start(std::function<void()> code) {
    if (Current == RunState::Running) {
        Fatal("starting code while other code is still running");
    }
    Baton = std::make_shared<Turns>();
    Current = RunState::Running;
    std::thread thread{[this, baton = Baton, code = std::move(code)] {
        // Holds the new thread until Resume, by which time Thread and PauseWhen are set.
        baton->Await(Turns::Side::Code);
        code();
        // Set before the turn is passed, so that the test finds the final state when it wakes.
        Current = RunState::Returned;
        baton->Pass(Turns::Side::Test);
    }};
    Thread = thread.get_id();
    thread.detach();
    Resume([] { return true; });
}

RunState Processor::Run(std::function<void()> code, Duration limit) {
    Start(std::move(code));
    return RunToEnd(limit);
}

void Processor::RunFor(Duration span) {
    Ignore(RunUntil([] { return false; }, span));
}

bool Processor::RunUntil(const std::function<bool()>& condition, Duration limit) {
    const Duration end = Events.Now() + limit;
    const auto over = [&] { return Events.Now() >= end || condition(); };
    // If the condition holds already, the code does not run at all.
    if (Current == RunState::Running && !over()) {
        Resume(over);
    }
    // A machine that was reset or halted has no timers any more.
    while (!HasStopped() && !over()) {
        // Renewed on each round, so time that the test itself lets pass does not count as a hang.
        LastSupervised = Events.Now();
        Events.Idle();
    }
    return condition();
}

RunState Processor::RunToEnd(Duration limit) {
    Ignore(RunUntil([this] { return Current != RunState::Running; }, limit));
    return Current;
}

void Processor::Stop(RunState reason) {
    if (!InStartedCode()) {
        Fatal("the machine was reset or halted by code that the test called directly; call it through Cpu.Run");
    }
    // The copy keeps the baton alive on this thread, even if Start replaces the member in the
    // meantime.
    const auto baton = Baton;
    Current = reason;
    baton->Pass(Turns::Side::Test);
    // Start makes a new baton, so this one never comes back.
    baton->Await(Turns::Side::Code);
    std::unreachable();
}

void Processor::OnTimePassed() {
    if (!InStartedCode()) {
        if (Events.Now() - LastSupervised > HangLimit) {
            Fatal("hang: the code under test is still waiting, and the script has nothing that ends the wait");
        }
    } else if (PauseWhen()) {
        const auto baton = Baton;
        baton->Pass(Turns::Side::Test);
        baton->Await(Turns::Side::Code);
    }
}

void Processor::Resume(std::function<bool()> pauseWhen) {
    PauseWhen = std::move(pauseWhen);
    Baton->Pass(Turns::Side::Code);
    Baton->Await(Turns::Side::Test);
    LastSupervised = Events.Now();
}

} // namespace host
