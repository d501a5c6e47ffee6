// The text in which the browser and the drivers exchange values: a header that names a varstore, then blocks of bytes
// or a named value, all in hexadecimal.
#pragma once

#include "uefi/memory.h"

#include <vector>

// "GUID=...&NAME=...&PATH=...". The device path is the owning driver's, with its end node.
String BuildConfigHeader(const EFI_GUID& guid, StringView name, Bytes devicePath);
// The name in the header that a configuration starts with. EFI_NOT_FOUND unless the header has that GUID.
Result<String> ParseConfigName(StringView config, const EFI_GUID& guid);
// "&OFFSET=...&WIDTH=..."
void AppendOffsetWidth(String& request, UINTN offset, UINTN width);

// EFI_NOT_FOUND unless a driver's answer has the keywords of its kind of varstore, in their order.
EFI_STATUS CheckConfigKeywords(StringView result, bool nameValue);

struct ConfigBlock {
    UINTN Offset = 0;
    UINTN Width = 0;
    // A view of the configuration: a number whose last two digits are the block's first byte.
    StringView Digits;

    // Fills as much of `out` as the block is wide. Leading zeros may have been left out of the number.
    EFI_STATUS Decode(MutableBytes out) const;
};

// The first run of OFFSET, WIDTH and VALUE elements, with or without a header before it. What follows the run, such as
// a driver's default values, is passed over. EFI_INVALID_PARAMETER for an incomplete block, or one that could lie in no
// varstore.
Result<std::vector<ConfigBlock>> ParseConfigBlocks(StringView config);

// The bytes of a buffer varstore from `offset` on, as far as the answer gives them without a gap and at most `width`.
Result<Buffer<>> DecodeBufferResult(StringView result, UINTN offset, UINTN width);
// The `width` bytes of a named value: a number of up to eight bytes, else a text.
Result<Buffer<>> DecodeNameValueResult(StringView result, StringView name, UINTN width);
