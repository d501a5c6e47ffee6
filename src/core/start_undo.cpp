#include "core/start_undo.h"

#include <vector>

namespace {

std::vector<void (*)()> gUndoSteps;

} // namespace

void UndoIfStartFails(void (*undo)()) {
    gUndoSteps.push_back(undo);
}

void UndoStart() {
    for (; !gUndoSteps.empty(); gUndoSteps.pop_back()) {
        gUndoSteps.back()();
    }
    gUndoSteps.shrink_to_fit();
}
