/*
 * Converts between HII string packages and maps from string ID to text. AddPackage parses a
 * package into one language entry, and MakeStringPackage builds a package that AddPackage can
 * read. IDs are not stored in the blocks: reader and writer both count from 1 and use skip blocks
 * for gaps.
 */
#include "tests/host/firmware/string_table.h"

#include "uefi/byte_reader.h"
#include "uefi/standard_protocols/hii_package.h"

#include <algorithm>

namespace host {
namespace {

enum Block : UINT8 {
    BLOCK_END = 0x00,
    BLOCK_STRING = 0x14,
    BLOCK_STRINGS = 0x16,
    BLOCK_DUPLICATE = 0x20,
    BLOCK_SKIP_WORD = 0x21,
    BLOCK_SKIP_BYTE = 0x22,
};

// What follows the package header; after it comes the language's code.
#pragma pack(push, 1)
struct StringPackageHeader {
    UINT32 HeaderSize;
    UINT32 BlocksOffset;
    CHAR16 LanguageWindow[16];
    EFI_STRING_ID LanguageName;
};
#pragma pack(pop)

Result<StringsById> ReadBlocks(ByteReader reader) {
    StringsById strings;
    for (EFI_STRING_ID id = 1;;) {
        switch (const UINT8 block = TRY(reader.U8())) {
        case BLOCK_END:
            return strings;
        case BLOCK_STRING:
        case BLOCK_STRINGS:
            // The count is read once, before the first string. A count of zero adds nothing.
            for (UINTN count = block == BLOCK_STRING ? 1 : TRY(reader.U16()); count != 0; --count) {
                strings[id++] = TRY(reader.Ucs2String());
            }
            break;
        case BLOCK_DUPLICATE:
            // The right side is evaluated first, so `id` still stands for the new string: at ID 5,
            // a reference to 2 gives 5 the text of 2.
            strings[id++] = strings[TRY(reader.U16())];
            break;
        case BLOCK_SKIP_WORD:
        case BLOCK_SKIP_BYTE:
            // Skipped IDs get no entry in the map.
            id += TRY(reader.Unsigned(block == BLOCK_SKIP_WORD ? 2 : 1));
            break;
        default:
            return EFI_UNSUPPORTED;
        }
    }
}

} // namespace

EFI_STATUS StringTable::AddPackage(Bytes package) {
    ByteReader reader{package};
    TRY(reader.Skip(sizeof(EFI_HII_PACKAGE_HEADER)));
    const auto header = TRY(reader.Read<StringPackageHeader>());
    const std::string code{TRY(reader.AsciiString())};
    // Keeps codes unique, since Find returns the first match.
    if (Find(code) != nullptr) {
        return EFI_UNSUPPORTED;
    }
    // The offset counts from the start of the package, its general header included.
    TRY(reader.Seek(header.BlocksOffset));
    // Parsed in full before the language is added, so a malformed package leaves the table
    // unchanged.
    auto strings = TRY(ReadBlocks(reader));
    Languages.push_back({code, std::move(strings)});
    return EFI_SUCCESS;
}

StringTable::Language* StringTable::Find(std::string_view code) {
    const auto found = std::ranges::find(Languages, code, &Language::Code);
    return found != Languages.end() ? &*found : nullptr;
}

EFI_STRING_ID StringTable::HighestId() const {
    EFI_STRING_ID highest = 0;
    for (const Language& language : Languages) {
        if (!language.Strings.empty()) {
            // The map is sorted by ID, so its last key is the highest. Without any strings the
            // result is 0.
            highest = std::max(highest, language.Strings.rbegin()->first);
        }
    }
    return highest;
}

ByteVector MakePackage(UINT8 type, Bytes body) {
    const auto length = static_cast<UINT32>(sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
    // The length takes the low 24 bits and the type the top byte: type 4 with length 0x30 gives
    // 0x04000030.
    ByteVector package = ToVector(BytesOf(EFI_HII_PACKAGE_HEADER{length | UINT32{type} << 24}));
    Append(package, body);
    return package;
}

ByteVector MakeStringPackage(const std::string& language, const StringsById& strings) {
    // The blocks follow the language code directly, so one value serves as header size and offset.
    // For "en-US" it is 4 + 42 + 6 = 52.
    const auto size =
        static_cast<UINT32>(sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(StringPackageHeader) + language.size() + 1);
    ByteVector body =
        ToVector(BytesOf(StringPackageHeader{.HeaderSize = size, .BlocksOffset = size, .LanguageName = 1}));
    Append(body, BytesWithTerminator(language));
    EFI_STRING_ID next = 1;
    for (const auto& [id, text] : strings) {
        // For IDs 1, 2 and 5, `next` is 3 when 5 comes up, so a skip of 2 is written.
        if (id != next) {
            body.push_back(BLOCK_SKIP_WORD);
            Append(body, BytesOf(static_cast<UINT16>(id - next)));
        }
        body.push_back(BLOCK_STRING);
        Append(body, BytesWithTerminator(text));
        next = id + 1;
    }
    body.push_back(BLOCK_END);
    return MakePackage(EFI_HII_PACKAGE_STRINGS, body);
}

} // namespace host
