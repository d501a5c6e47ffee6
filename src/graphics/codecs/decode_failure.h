// Why a decoder refused a file, in a few words for the debug log. Callers act on the status alone; the cause is for
// the engineer who reads the log and wonders what is wrong with an image.
#pragma once

#include "uefi/status.h"

// A decoder names the cause once, where it decides on the failure, so that the paths that decode pay nothing for it.
// A read that runs off the end of the data names none: that is the usual failure, and it is told as truncated data.
class DecodeFailure {
public:
    // Gives back `status`, so that a failure is `return failure.Because(EFI_ABORTED, "bad Huffman table");`.
    EFI_STATUS Because(EFI_STATUS status, const char* cause) {
        Cause = cause;
        return status;
    }

    // For an allocation that failed where the status that the decoder gives does not say so.
    EFI_STATUS OutOfMemory(EFI_STATUS status) { return Because(status, OUT_OF_MEMORY); }

    // After a failure that the decoder passes over, so that a later one is not blamed on it.
    void Forget() { Cause = nullptr; }

    // What made a decoder give `status`, an error.
    const char* CauseOf(EFI_STATUS status) const {
        if (status == EFI_OUT_OF_RESOURCES) {
            return OUT_OF_MEMORY;
        }
        return Cause != nullptr ? Cause : "truncated data";
    }

private:
    static constexpr const char* OUT_OF_MEMORY = "out of memory";

    const char* Cause = nullptr;
};
