/*
 * Implements the UEFI configuration routing protocol for the host tests. ExtractConfig and
 * RouteConfig cut a text into its parts and pass each to the driver whose device path the part
 * names, while BlockToConfig and ConfigToBlock translate between such texts and a block of bytes.
 * The parsing helpers take fields off the front of a view into the caller's own string, so the
 * rest of that view doubles as the progress pointer. TRY leaves at the first error, with the
 * progress at the element that failed.
 */
#include "tests/host/firmware/config_router.h"

#include "uefi/memory.h"

namespace host {
namespace {

constexpr StringView HEX_DIGITS = u"0123456789abcdef";
// Bounds offsets and widths, so that their sum cannot overflow and a width from the text cannot
// ask for a huge buffer.
constexpr UINTN LARGEST_BLOCK = 1 << 20;

// Takes "<key><value>" off the front of `text`; the value ends at the next '&'.
Result<StringView> TakeField(StringView& text, StringView key) {
    if (!text.starts_with(key)) {
        return EFI_INVALID_PARAMETER;
    }
    text.remove_prefix(key.size());
    // Without another '&' the find gives npos and the value is the whole rest. The '&' itself
    // stays in `text`, which is why the keys that follow begin with one.
    const StringView value = text.substr(0, text.find(u'&'));
    text.remove_prefix(value.size());
    return value;
}

// The digits are one number, and the bytes come out with the least significant first.
Result<ByteVector> DecodeHex(StringView digits) {
    // An odd number of digits still gets a byte for the last one: "123" gives 0x23, 0x01.
    ByteVector bytes((digits.size() + 1) / 2);
    for (UINTN place = 0; place < digits.size(); ++place) {
        // Setting bit 0x20 turns capital letters into small ones and leaves the digits 0 to 9
        // unchanged.
        const UINTN value = HEX_DIGITS.find(digits[digits.size() - 1 - place] | 0x20);
        if (value == StringView::npos) {
            return EFI_INVALID_PARAMETER;
        }
        bytes[place / 2] |= value << (place % 2 * 4);
    }
    return bytes;
}

Result<UINTN> TakeNumber(StringView& text, StringView key) {
    const ByteVector bytes = TRY(DecodeHex(TRY(TakeField(text, key))));
    UINTN number = 0;
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(number)), MutableBytesOf(number).begin());
    // A field without digits is refused instead of being read as 0.
    return bytes.empty() || number > LARGEST_BLOCK ? Result<UINTN>{EFI_INVALID_PARAMETER} : number;
}

// Gives the digits of the path.
Result<StringView> TakeHeader(StringView& text) {
    TRY(TakeField(text, u"GUID="));
    TRY(TakeField(text, u"&NAME="));
    return TakeField(text, u"&PATH=");
}

// `rest` must be a view into the caller's string, not into a copy, as the pointer outlives the
// call.
void SetProgress(CHAR16** progress, StringView rest) {
    *progress = const_cast<CHAR16*>(rest.data());
}

// The copy comes from the pool, and the caller has to free it.
EFI_STATUS ReturnText(const String& text, CHAR16** result) {
    *result = static_cast<CHAR16*>(PoolCopy(BytesWithTerminator(text)));
    return *result != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

} // namespace

ConfigRouter::ConfigRouter(HandleDatabase& handles)
    : Protocol{this,
               {.ExtractConfig = Bind<&ConfigRouter::ExtractConfig>::Call,
                .RouteConfig = Bind<&ConfigRouter::RouteConfig>::Call,
                .BlockToConfig = Bind<&ConfigRouter::BlockToConfig>::Call,
                .ConfigToBlock = Bind<&ConfigRouter::ConfigToBlock>::Call}},
      Handles{handles} {}

EFI_STATUS ConfigRouter::ExtractConfig(const CHAR16* request, CHAR16** progress, CHAR16** results) {
    if (request == nullptr || progress == nullptr || results == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *results = nullptr;
    // May end the call with an error before a driver is asked; the result is null by then.
    TRY(Extractions.Next());
    String answers;
    TRY(ForEachDriver(request, progress, [&](EFI_HII_CONFIG_ACCESS_PROTOCOL& driver, const String& part) {
        CHAR16* stoppedAt = nullptr;
        CHAR16* answer = nullptr;
        TRY(driver.ExtractConfig(&driver, part.c_str(), &stoppedAt, &answer));
        answers += String{answers.empty() ? u"" : u"&"} + answer;
        // The answer was allocated by the driver and has been copied into `answers`, so it is
        // released here.
        FreePool(answer);
        return EFI_SUCCESS;
    }));
    return ReturnText(answers, results);
}

EFI_STATUS ConfigRouter::RouteConfig(const CHAR16* configuration, CHAR16** progress) {
    if (configuration == nullptr || progress == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Routings.Next());
    // Drivers run in the order of the text. When one fails, those before it have already taken
    // their parts, and nothing is taken back.
    return ForEachDriver(configuration, progress, [](EFI_HII_CONFIG_ACCESS_PROTOCOL& driver, const String& part) {
        CHAR16* stoppedAt = nullptr;
        return driver.RouteConfig(&driver, part.c_str(), &stoppedAt);
    });
}

EFI_STATUS ConfigRouter::BlockToConfig(const CHAR16* request, const UINT8* block, UINTN blockSize,
                                       CHAR16** configuration, CHAR16** progress) {
    if (request == nullptr || block == nullptr || configuration == nullptr || progress == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *configuration = nullptr;
    StringView rest = request;
    SetProgress(progress, rest);
    TRY(TakeHeader(rest));
    String result{request, rest.data()};
    // The progress moves on after a complete element, so an error leaves it at the "&OFFSET=" of
    // the one that failed.
    for (SetProgress(progress, rest); !rest.empty(); SetProgress(progress, rest)) {
        const UINTN offset = TRY(TakeNumber(rest, u"&OFFSET="));
        const UINTN width = TRY(TakeNumber(rest, u"&WIDTH="));
        if (offset + width > blockSize) {
            return EFI_DEVICE_ERROR;
        }
        result += String{static_cast<const CHAR16*>(*progress), rest.data()} + u"&VALUE=";
        // Runs from the last byte down, because the value is written as one number: the bytes
        // 0x34, 0x12 become "1234". Testing before the decrement lets the loop end even at offset
        // 0.
        for (UINTN index = offset + width; index-- > offset;) {
            result += {HEX_DIGITS[block[index] >> 4], HEX_DIGITS[block[index] & 0x0F]};
        }
    }
    return ReturnText(result, configuration);
}

EFI_STATUS ConfigRouter::ConfigToBlock(const CHAR16* response, UINT8* block, UINTN* blockSize, CHAR16** progress) {
    if (response == nullptr || blockSize == nullptr || progress == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    StringView rest = response;
    SetProgress(progress, rest);
    TRY(TakeHeader(rest));
    UINTN needed = 0;
    for (SetProgress(progress, rest); rest.starts_with(u"&OFFSET="); SetProgress(progress, rest)) {
        const UINTN offset = TRY(TakeNumber(rest, u"&OFFSET="));
        const UINTN width = TRY(TakeNumber(rest, u"&WIDTH="));
        ByteVector value = TRY(DecodeHex(TRY(TakeField(rest, u"&VALUE="))));
        // A value shorter than its width is filled up with zeros at the most significant end, and
        // a longer one is cut there.
        value.resize(width);
        // Elements that fit are written even if a later one turns out too large. Without a block
        // the loop just measures.
        if (block != nullptr && offset + width <= *blockSize) {
            std::ranges::copy(value, block + offset);
        }
        needed = std::max(needed, offset + width);
    }
    if (!rest.empty()) {
        return EFI_INVALID_PARAMETER;
    }
    if (needed > *blockSize) {
        *blockSize = needed;
        return block != nullptr ? EFI_BUFFER_TOO_SMALL : EFI_INVALID_PARAMETER;
    }
    // On success the size becomes the index of the last byte that was set.
    *blockSize = needed - 1;
    return block != nullptr ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS ConfigRouter::ForEachDriver(StringView text, CHAR16** progress, const Visitor& visit) {
    // An empty text still goes through once and fails at the missing header.
    do {
        SetProgress(progress, text);
        const StringView part = text.substr(0, text.find(u"&GUID="));
        StringView header = part;
        ByteVector path = TRY(DecodeHex(TRY(TakeHeader(header))));
        // The path is written byte by byte in memory order, but DecodeHex reads one number and
        // puts the last byte first: "0102" comes out as 02, 01 and has to be turned round.
        std::ranges::reverse(path);
        const auto drivers = Handles.HandlesWith(EFI_HII_CONFIG_ACCESS_PROTOCOL::Guid);
        const auto driver = std::ranges::find_if(drivers, [&](EFI_HANDLE handle) {
            const auto* own = Handles.Find<EFI_DEVICE_PATH_PROTOCOL>(handle);
            // NodesOf leaves out the end node, so its size is added for the comparison of lengths.
            return own != nullptr && path.size() == NodesOf(own).size() + sizeof(*own) &&
                   std::ranges::starts_with(path, NodesOf(own));
        });
        if (driver == drivers.end()) {
            return EFI_NOT_FOUND;
        }
        TRY(visit(*Handles.Find<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver), String{part}));
        // Also drops the '&' between two parts, so the next one begins with "GUID=". The last part
        // has none after it, hence the minimum.
        text.remove_prefix(std::min(part.size() + 1, text.size()));
    } while (!text.empty());
    SetProgress(progress, text);
    return EFI_SUCCESS;
}

} // namespace host
