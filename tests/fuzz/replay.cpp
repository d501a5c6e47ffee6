// Runs a fuzz target without libFuzzer, on the files in the folders that are given. Each is also run cut short and
// with single bytes changed, always in the same way.
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/support/host_file.h"

#include <cstdio>
#include <random>

namespace {

constexpr int VARIATIONS = 16;

void Run(Bytes input) {
    // A block of exactly this size, so that the sanitizer sees a read beyond it.
    const std::vector<UINT8> copy{input.begin(), input.end()};
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
}

void Replay(const std::filesystem::path& path) {
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    std::vector<UINT8> seed = ReadHostFile(path);
    Run(seed);
    std::minstd_rand random;
    for (int variation = 0; variation < VARIATIONS && !seed.empty(); ++variation) {
        const UINTN position = random() % seed.size();
        Run(Bytes{seed}.first(position));
        const UINT8 original = std::exchange(seed[position], static_cast<UINT8>(random()));
        Run(seed);
        seed[position] = original;
    }
}

} // namespace

int main(int argc, char** argv) {
    Run({});
    int seeds = 0;
    for (const char* folder : std::span{argv + 1, argv + argc}) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator{folder, missing}) {
            Replay(entry.path());
            ++seeds;
        }
    }
    if (seeds == 0) {
        std::puts("The target has no seeds.");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
