/*
 * Loads pictures from firmware volume files by GUID and remembers them in a cache that is searched
 * entry by entry. An Artwork is first resolved to a GUID by the class of the current layout.
 * Lookups that give a reference fall back to one shared empty record, so callers test for
 * emptiness and not for an error.
 */
#include "graphics/image_files.h"

#include "graphics/codecs/decode_image.h"
#include "graphics/graphic_screen_context.h"
#include "uefi/firmware_file.h"
#include "uefi/text.h"

namespace {

constexpr ImageRecord NO_IMAGE;

} // namespace

Result<ImageRecord> LoadImageByGuid(const EFI_GUID& file) {
    const auto data = TRY(ReadFileDataFromFv(file));
    return DecodeImageOrBmp(data, TransparentKey);
}

Result<ImageRecord> LoadImageByGuid(const Artwork& artwork) {
    return LoadImageByGuid(artwork.For(CurrentLayout().Class));
}

const ImageRecord& ImageCache::Get(const EFI_GUID& file) {
    for (const auto& entry : Entries) {
        if (entry->File == file) {
            return entry->Image;
        }
    }
    // A missing or broken file is remembered too, or every drawing pass would search the volumes for it.
    auto image = LoadImageByGuid(file);
    // Lack of memory may pass, so it is not remembered and a later call tries again.
    if (image.Status() == EFI_OUT_OF_RESOURCES) {
        return NO_IMAGE;
    }
    auto entry = TryMake<Entry>(file, std::move(image).value_or(ImageRecord{}));
    // Each entry has its own allocation, so references handed out earlier survive the growth of
    // the vector.
    return entry ? Entries.emplace_back(std::move(*entry))->Image : NO_IMAGE;
}

const ImageRecord& CachedImage(const EFI_GUID& file) {
    return gGraphicScreenContext != nullptr ? gGraphicScreenContext->Images.Get(file) : NO_IMAGE;
}

const ImageRecord& CachedImage(const Artwork& artwork) {
    return CachedImage(artwork.For(CurrentLayout().Class));
}

std::optional<EFI_GUID> ParseGuidText(StringView text) {
    constexpr std::string_view SHAPE = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    // Other text may follow the 36 characters, but not a further hexadecimal digit, which would
    // make the last group too long.
    if (text.size() < SHAPE.size() || (text.size() > SHAPE.size() && HexDigitValue(text[SHAPE.size()]))) {
        return std::nullopt;
    }
    // The 32 digits, as two numbers.
    UINT64 high = 0;
    UINT64 low = 0;
    for (UINTN index = 0; index < SHAPE.size(); ++index) {
        const auto digit = HexDigitValue(text[index]);
        if (SHAPE[index] == '-' ? text[index] != u'-' : !digit) {
            return std::nullopt;
        }
        if (digit) {
            // The two numbers shift as one of 128 bits: the top digit of `low` moves into `high`.
            high = high << 4 | low >> 60;
            low = low << 4 | *digit;
        }
    }
    EFI_GUID guid{static_cast<UINT32>(high >> 32), static_cast<UINT16>(high >> 16), static_cast<UINT16>(high), {}};
    // `low` lies in memory with its lowest byte first, while Data4 keeps the order of the text:
    // "8899-aabbccddeeff" becomes 88, 99, AA and so on.
    std::ranges::reverse_copy(BytesOf(low), guid.Data4);
    return guid;
}
