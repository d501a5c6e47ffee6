// A driver's answer, or its update of the browser's data. Each input byte is one character.
#include "forms/config_string.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    [[maybe_unused]] static auto& firmware = *new host::Firmware;
    // Without a terminator, so that the sanitizer sees a read past the end.
    const std::vector<CHAR16> characters(data, data + size);
    const StringView text{characters.data(), characters.size()};

    for (const UINTN width : {1, 8, 21}) {
        const auto block = DecodeBufferResult(text, 2, width);
        Require(!block || (!block->empty() && block->size() <= width));
        const auto named = DecodeNameValueResult(text, u"Speed", width);
        Require(!named || named->size() == width);
    }
    const auto name = ParseConfigName(text, EFI_GUID{});
    Require(!name || name->size() <= size / 4);
    for (const ConfigBlock& block : ParseConfigBlocks(text).value_or(std::vector<ConfigBlock>{})) {
        std::vector<UINT8> value(16, 0xA5);
        Require(block.Decode(value) == EFI_SUCCESS);
        Require(block.Width >= value.size() || value[block.Width] == 0xA5);
    }
    return 0;
}
