/*
 * Keeps a queue of steps and takes those that are due whenever Play is called. A step waits for
 * its delay, counted from the step before, and then for its condition.
 */
#include "tests/host/firmware/step_script.h"

namespace host {

StepScript& StepScript::Then(std::function<void()> action) {
    return Add({.Delay = Pause, .Action = std::move(action)});
}

StepScript& StepScript::Wait(Duration span) {
    return Add({.Delay = span});
}

StepScript& StepScript::WaitUntil(std::function<bool()> condition) {
    return Add({.Condition = std::move(condition)});
}

StepScript& StepScript::Add(Step step) {
    // After an idle stretch the delay counts from now, not from a step taken long ago.
    if (Steps.empty()) {
        LastStep = Events.Now();
    }
    Steps.push_back(std::move(step));
    return *this;
}

void StepScript::Play() {
    while (!Steps.empty()) {
        Step& step = Steps.front();
        // The condition is not asked before the delay is over.
        if (Events.Now() < LastStep + step.Delay || (step.Condition && !step.Condition())) {
            return;
        }
        // Off the list first: the action may itself let time pass.
        const auto action = std::move(step.Action);
        Steps.pop_front();
        LastStep = Events.Now();
        if (action) {
            action();
        }
    }
}

} // namespace host
