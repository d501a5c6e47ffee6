// The files that the scripts of tests/samples write during the build.
#pragma once

#include "tests/host/support/host_file.h"

std::filesystem::path SamplePath(const std::filesystem::path& name);
std::vector<UINT8> ReadSample(const std::filesystem::path& name);
