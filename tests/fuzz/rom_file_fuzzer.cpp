// The checks of a ROM file. The input is the file's size, its first and last bytes, and then the end of its image.
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"
#include "tools/flash/rom_format.h"
#include "uefi/byte_reader.h"

namespace {

EFI_STATUS CheckFile(ByteReader input) {
    const UINT64 size = TRY(input.U32());
    const Bytes head = TRY(input.Take(ROM_FILE_EDGE_SIZE));
    const Bytes tail = TRY(input.Take(ROM_FILE_EDGE_SIZE));
    const UINT64 offset = TRY(AdjustPackImage(size, head, tail));
    Require(offset + ROM_IMAGE_SIZE <= size);

    // A signature just below the input keeps the search short.
    constexpr FirmwareIdentity BOARD{{'$', 'B', 'O', 'A', 'R', 'D', '$', '$'}};
    static std::vector<UINT8> image(ROM_IMAGE_SIZE);
    const Bytes end = input.Rest().first(std::min<UINTN>(input.Remaining(), FLASH_BLOCK_SIZE));
    const auto start = image.end() - static_cast<INTN>(end.size());
    std::ranges::copy(BytesOf(BOARD), start - sizeof(BOARD));
    std::ranges::copy(end, start);
    const RomVersions versions = TRY(ReadRomVersion(image, BOARD));
    Require(FormatRomVersion(u"\\A", versions.Own).starts_with(u"\\A ("));
    return EFI_SUCCESS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware machine;
    Ignore(CheckFile(ByteReader{{data, size}}));
    return 0;
}
