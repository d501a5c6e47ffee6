// What the user and the devices do while the code under test runs a loop of its own: steps that are taken one at a
// time, a pause apart, whenever that code lets time pass.
#pragma once

#include "tests/host/firmware/event_scheduler.h"

#include <deque>

namespace host {

class StepScript {
public:
    explicit StepScript(const EventScheduler& events) : Events{events} {}

    StepScript& Then(std::function<void()> action);
    StepScript& Wait(Duration span);
    StepScript& WaitUntil(std::function<bool()> condition);

    bool Finished() const { return Steps.empty(); }
    // Takes the steps that are due.
    void Play();

    // Before each action. It is long enough for a loop to have handled, and drawn, the one before.
    Duration Pause = 200ms;

private:
    struct Step {
        Duration Delay{};
        std::function<bool()> Condition;
        std::function<void()> Action;
    };

    StepScript& Add(Step step);

    const EventScheduler& Events;
    std::deque<Step> Steps;
    Duration LastStep{};
};

} // namespace host
