// What a fuzz target defines, and how it reports a fault that no sanitizer would see.
#pragma once

#include "uefi/types.h"

#include <cstdio>
#include <cstdlib>
#include <source_location>

// Returns 0.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size);

inline void Require(bool condition, std::source_location where = std::source_location::current()) {
    if (!condition) {
        std::fprintf(stderr, "%s:%u: requirement not met\n", where.file_name(), where.line());
        std::abort();
    }
}
