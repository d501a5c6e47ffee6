// The yardstick of the figures for drawing: one memcpy of a frame.
#pragma once

#include "graphics/geometry.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

constexpr Size FRAME_SIZE{1920, 1080};

inline void CopyFrame(benchmark::State& state) {
    const std::vector<char> source(sizeof(int) * FRAME_SIZE.Width * FRAME_SIZE.Height, 1);
    std::vector<char> target(source.size(), 2);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
