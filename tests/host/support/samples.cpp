/*
 * Sample names resolve against SAMPLES_DIR, and ReadSample loads the file found there.
 */
#include "tests/host/support/samples.h"

std::filesystem::path SamplePath(const std::filesystem::path& name) {
    return SAMPLES_DIR / name;
}

std::vector<UINT8> ReadSample(const std::filesystem::path& name) {
    return ReadHostFile(SamplePath(name));
}
