#include "forms/callback_context.h"

bool gInsideConfigAccessCallback = false;
bool gBrowserCallbackAllowed = false;

namespace {
const CallbackContext* gInnermost = nullptr;
} // namespace

CallbackContext::CallbackContext(EFI_HII_HANDLE handle, UINT32 variableIndex)
    : HiiHandle{handle}, VariableIndex{variableIndex}, Outer{gInnermost} {
    ++gDriverCallCount;
    gInnermost = this;
    gInsideConfigAccessCallback = true;
}

CallbackContext::~CallbackContext() {
    gInnermost = Outer;
    gInsideConfigAccessCallback = Outer != nullptr;
}

const CallbackContext* CallbackContext::Current() {
    return gInnermost;
}
