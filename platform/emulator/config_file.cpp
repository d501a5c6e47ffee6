/*
 * Finds a file by name in the device's directory and returns a copy of its contents. Writing a
 * selector picks an item, and each read of the data port yields its next byte, so an item has to
 * be read in order and without gaps.
 */
#include "platform/emulator/config_file.h"

#include "platform/emulator/ports.h"

#include <bit>

namespace {

constexpr UINT16 SELECTOR_PORT = 0x510;
constexpr UINT16 DATA_PORT = 0x511;
constexpr UINT16 DIRECTORY_SELECTOR = 0x19;

// Its numbers are big-endian.
struct DirectoryEntry {
    UINT32 Size;
    UINT16 Selector;
    UINT16 Reserved;
    CHAR8 Name[56];
};
static_assert(sizeof(DirectoryEntry) == 64);

void ReadSelected(MutableBytes bytes) {
    std::ranges::generate(bytes, [] { return InByte(DATA_PORT); });
}

} // namespace

Result<Buffer<>> ReadConfigFile(std::string_view name) {
    OutWord(SELECTOR_PORT, DIRECTORY_SELECTOR);
    UINT32 count = 0;
    ReadSelected(MutableBytesOf(count));
    for (UINT32 index = 0; index < std::byteswap(count); ++index) {
        DirectoryEntry entry{};
        ReadSelected(MutableBytesOf(entry));
        if (name == std::string_view{entry.Name, std::ranges::find(entry.Name, '\0')}) {
            auto contents = TRY(Buffer<>::AllocateUninitialized(std::byteswap(entry.Size)));
            // Selecting the file abandons the directory, whose search ends here. The bytes 00 20
            // load as 0x2000 and are swapped to 0x0020.
            OutWord(SELECTOR_PORT, std::byteswap(entry.Selector));
            ReadSelected(contents);
            return contents;
        }
    }
    return EFI_NOT_FOUND;
}
