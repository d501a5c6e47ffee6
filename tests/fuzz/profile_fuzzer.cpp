// A profile file from any disk, and a slot's blob, which any operating system can write.
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"
#include "tools/profiles/profile_format.h"
#include "uefi/byte_reader.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr BoardInfoProtocol BOARD{.ModelName = "Board", .VersionText = "P1.00"};
constexpr UINTN LENGTHS[] = {16, 0, 3};

void CheckBlob(Bytes blob) {
    const auto views = SplitProfileBlob(blob, LENGTHS);
    if (!views) {
        return;
    }
    std::vector<Buffer<>> values;
    for (const Bytes view : *views) {
        values.push_back(*Buffer<>::CopyOf(view));
    }
    Require(std::ranges::equal(values, LENGTHS, {}, &Buffer<>::size));
    const auto joined = JoinProfileBlob(values);
    Require(joined && std::ranges::starts_with(blob, *joined));
}

void CheckFile(Bytes file) {
    if (const auto header = ByteReader{file}.Read<ProfileFileHeader>()) {
        Require(header->Model().size() <= 32 && header->Version().size() <= 8 && header->Name().size() <= 21);
    }
    if (const auto blob = ParseProfileFile(file, BOARD)) {
        Require(sizeof(ProfileFileHeader) + blob->size() <= file.size());
        CheckBlob(*blob);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware machine;
    CheckBlob({data, size});
    CheckFile({data, size});
    // Once more with the sum put right, as a forger would.
    std::vector<UINT8> forged{data, data + size};
    forged.push_back(static_cast<UINT8>(-std::accumulate(data, data + size, 0U)));
    CheckFile(forged);
    return 0;
}
