#include "forms/config_string.h"

#include "core/hex_strings.h"
#include "uefi/copy_bytes.h"
#include "uefi/format.h"
#include "uefi/text.h"

namespace {

constexpr StringView OFFSET_KEYWORD = u"&OFFSET=";
constexpr StringView WIDTH_KEYWORD = u"&WIDTH=";
constexpr StringView VALUE_KEYWORD = u"&VALUE=";

// A varstore declares its size in 16 bits.
constexpr UINTN MAX_VARSTORE_SIZE = 0x10000;

// Takes a keyword and the digits after it off the front of the text.
Result<StringView> TakeDigits(StringView& text, StringView keyword) {
    if (!text.starts_with(keyword)) {
        return EFI_INVALID_PARAMETER;
    }
    text.remove_prefix(keyword.size());
    const StringView digits = text.substr(0, CountHexDigits(text));
    text.remove_prefix(digits.size());
    if (digits.empty() || !(text.empty() || text.front() == u'&')) {
        return EFI_INVALID_PARAMETER;
    }
    return digits;
}

Result<UINTN> TakeNumber(StringView& text, StringView keyword) {
    UINTN number = 0;
    for (const CHAR16 digit : TRY(TakeDigits(text, keyword))) {
        number = number * 16 + *HexDigitValue(digit);
        if (number > MAX_VARSTORE_SIZE) {
            return EFI_INVALID_PARAMETER;
        }
    }
    return number;
}

Result<ConfigBlock> TakeBlock(StringView& text, StringView offsetKeyword) {
    ConfigBlock block;
    block.Offset = TRY(TakeNumber(text, offsetKeyword));
    block.Width = TRY(TakeNumber(text, WIDTH_KEYWORD));
    block.Digits = TRY(TakeDigits(text, VALUE_KEYWORD));
    return block;
}

} // namespace

String BuildConfigHeader(const EFI_GUID& guid, StringView name, Bytes devicePath) {
    return u"GUID=" + BytesToHexString(BytesOf(guid)) + u"&NAME=" + CharStringToHexString(name) + u"&PATH=" +
           BytesToHexString(devicePath);
}

Result<String> ParseConfigName(StringView config, const EFI_GUID& guid) {
    const String start = u"GUID=" + BytesToHexString(BytesOf(guid)) + u"&NAME=";
    if (!EqualsIgnoringCase(config.substr(0, start.size()), start)) {
        return EFI_NOT_FOUND;
    }
    return HexStringToCharString(config.substr(start.size()));
}

void AppendOffsetWidth(String& request, UINTN offset, UINTN width) {
    request += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

EFI_STATUS CheckConfigKeywords(StringView result, bool nameValue) {
    constexpr StringView KEYWORDS[] = {u"&NAME=", u"&PATH=", OFFSET_KEYWORD, WIDTH_KEYWORD, VALUE_KEYWORD};
    constexpr UINTN HEADER_KEYWORDS = 2;
    UINTN position = result.starts_with(u"GUID=") ? 0 : StringView::npos;
    for (const StringView keyword : std::span{KEYWORDS, nameValue ? HEADER_KEYWORDS : std::size(KEYWORDS)}) {
        position = result.find(keyword, position);
    }
    return position != StringView::npos ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS ConfigBlock::Decode(MutableBytes out) const {
    const auto number = TRY(HexStringToBuffer(Digits));
    const MutableBytes target = out.first(std::min(Width, out.size()));
    std::ranges::fill(target, 0);
    CopyWhatFits(number, target);
    return EFI_SUCCESS;
}

Result<std::vector<ConfigBlock>> ParseConfigBlocks(StringView config) {
    std::vector<ConfigBlock> blocks;
    if (const StringView bareKeyword = OFFSET_KEYWORD.substr(1); config.starts_with(bareKeyword)) {
        blocks.push_back(TRY(TakeBlock(config, bareKeyword)));
    } else {
        config.remove_prefix(std::min(config.find(OFFSET_KEYWORD), config.size()));
    }
    while (config.starts_with(OFFSET_KEYWORD)) {
        blocks.push_back(TRY(TakeBlock(config, OFFSET_KEYWORD)));
    }
    return blocks;
}

Result<Buffer<>> DecodeBufferResult(StringView result, UINTN offset, UINTN width) {
    TRY(CheckConfigKeywords(result, false));
    auto value = TRY(Buffer<>::Allocate(width));
    UINTN known = 0;
    for (const ConfigBlock& block : TRY(ParseConfigBlocks(result))) {
        // Made-up bytes for a gap would be written over the driver's own at the next save.
        if (block.Offset >= offset && block.Offset - offset <= known) {
            TRY(block.Decode(value.Span().subspan(block.Offset - offset)));
            known = std::clamp(block.Offset - offset + block.Width, known, width);
        }
    }
    if (known == 0) {
        return EFI_NOT_FOUND;
    }
    value.Truncate(known);
    return value;
}

Result<Buffer<>> DecodeNameValueResult(StringView result, StringView name, UINTN width) {
    TRY(CheckConfigKeywords(result, true));
    // Not in the header, where a name such as "NAME" would match too.
    const String keyword = u'&' + String{name} + u'=';
    const UINTN position = result.find(keyword, result.find(u"&PATH=") + 1);
    if (position == StringView::npos || width == 0) {
        return EFI_NOT_FOUND;
    }
    const StringView digits = result.substr(position + keyword.size());
    auto value = TRY(Buffer<>::Allocate(width));
    if (width > sizeof(UINT64)) {
        CopyWhatFits(ElementBytes(HexStringToCharString(digits)), value);
    } else {
        CopyWhatFits(TRY(HexStringToBuffer(digits)), value);
    }
    return value;
}
