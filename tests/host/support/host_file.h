// Reads the generated files that tests, fuzz targets and benchmarks work on.
#pragma once

#include "uefi/types.h"

#include <filesystem>
#include <fstream>
#include <vector>

// Throws when there is no such file.
inline std::vector<UINT8> ReadHostFile(const std::filesystem::path& path) {
    std::vector<UINT8> content(std::filesystem::file_size(path));
    std::ifstream{path, std::ios::binary}.read(reinterpret_cast<char*>(content.data()), std::ssize(content));
    return content;
}
