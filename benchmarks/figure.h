// A speed figure: the time of some work as a multiple of that of a reference, measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// An ordinary Google Benchmark function. One that calls SkipWithError misses its target.
using Work = std::function<void(benchmark::State&)>;

// Define one as a global: const Figure gBlur{"5x5 blur", BlurFrame, 15, "a copy", CopyFrame};
struct Figure {
    Figure(const char* name, Work work, double atMost, const char* referenceName, Work reference);
};
