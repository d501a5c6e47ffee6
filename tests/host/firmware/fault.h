// Makes an operation of a service fail on demand.
#pragma once

#include "uefi/status.h"

namespace host {

class Fault {
public:
    explicit Fault(EFI_STATUS status) : Status{status} {}

    // Counted from now: 1 is the next call.
    void FailNth(UINTN nth) { Arm(nth, CallCount + nth); }
    void FailFrom(UINTN nth) { Arm(nth, SIZE_MAX); }
    void FailAlways() { FailFrom(1); }
    void Clear() { Last = 0; }

    // Whether a call has failed since the fault was armed. A sweep over FailNth is over when none has.
    bool Tripped() const { return HasTripped; }
    UINTN Calls() const { return CallCount; }

    // For the service: counts one call, and gives its fate.
    EFI_STATUS Next() {
        ++CallCount;
        if (CallCount < First || CallCount > Last) {
            return EFI_SUCCESS;
        }
        HasTripped = true;
        return Status;
    }

    // What a failing call returns.
    EFI_STATUS Status;

private:
    void Arm(UINTN nth, UINTN last) {
        First = CallCount + nth;
        Last = last;
        HasTripped = false;
    }

    UINTN CallCount = 0;
    UINTN First = 0;
    UINTN Last = 0;
    bool HasTripped = false;
};

} // namespace host
