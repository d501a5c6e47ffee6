#include "forms/nvar_store.h"

#include "uefi/byte_reader.h"

#include <numeric>

namespace {

constexpr UINT32 NVAR_SIGNATURE = 0x5241564E; // "NVAR"
constexpr UINTN SIZE_OFFSET = 4;
constexpr UINTN HEADER_SIZE = 10;
constexpr UINT16 ERASED_SIZE = 0xFFFF;
constexpr UINT32 NO_NEXT = 0xFFFFFF;
constexpr UINTN NEXT_WIDTH = 3;

constexpr UINT8 NVAR_ATTR_VALID = 0x80;
constexpr UINT8 NVAR_ATTR_TRAILER = 0x10;
constexpr UINT8 NVAR_ATTR_DATA_ONLY = 0x08;
constexpr UINT8 NVAR_ATTR_GUID_INLINE = 0x04;
constexpr UINT8 NVAR_ATTR_ASCII_NAME = 0x02;
constexpr UINT8 ERASED_ATTRIBUTES = 0xFF;
constexpr UINT8 TRAILER_HAS_CHECKSUM = 0x01;

constexpr EFI_STATUS INVALID = EFI_VOLUME_CORRUPTED;

struct NvarRecord {
    UINTN Offset = 0;
    UINT32 Next = NO_NEXT;
    UINT8 Attributes = 0;
    EFI_GUID Guid{};
    // With its terminator; empty in a data-only record.
    Bytes Name;
    // The name and the data.
    Bytes Content;

    bool Has(UINT8 attribute) const { return (Attributes & attribute) != 0; }
    bool IsHead() const { return Has(NVAR_ATTR_VALID) && !Has(NVAR_ATTR_DATA_ONLY); }
    UINTN CharacterSize() const { return Has(NVAR_ATTR_ASCII_NAME) ? 1 : 2; }
};

// As far as the record's size is believable, whatever else is wrong with it.
Result<Bytes> RecordBytes(Bytes image, UINTN offset) {
    const ByteReader reader{image, INVALID};
    const auto size = TRY(reader.ReadAt<UINT16>(offset + SIZE_OFFSET));
    if (size == ERASED_SIZE || size <= HEADER_SIZE) {
        return INVALID;
    }
    return reader.BytesAt(offset, size);
}

// The signature and the link are left out, so that a record can be linked to a newer one in place.
bool ChecksumHolds(Bytes record) {
    const auto sum = [](Bytes bytes) { return std::accumulate(bytes.begin(), bytes.end(), 0U); };
    return static_cast<UINT8>(sum(record.subspan(SIZE_OFFSET, 2)) + sum(record.subspan(HEADER_SIZE - 1))) == 0;
}

// What lies between the header and the trailer.
Result<Bytes> CheckedBody(Bytes record, UINT8 attributes) {
    const Bytes body = record.subspan(HEADER_SIZE);
    if ((attributes & NVAR_ATTR_TRAILER) == 0) {
        return body;
    }
    const auto trailerSize = TRY(ByteReader{record, INVALID}.ReadAt<UINT16>(record.size() - sizeof(UINT16)));
    if (trailerSize < sizeof(UINT16) || trailerSize > body.size()) {
        return INVALID;
    }
    const bool hasChecksum = (body.last(trailerSize).front() & TRAILER_HAS_CHECKSUM) != 0;
    if (hasChecksum && (attributes & NVAR_ATTR_VALID) != 0 && !ChecksumHolds(record)) {
        return INVALID;
    }
    return body.first(body.size() - trailerSize);
}

// The GUID table grows backwards from the image's end.
Result<EFI_GUID> TableGuid(Bytes image, UINT8 index) {
    const UINTN distance = (index + 1) * sizeof(EFI_GUID);
    if (distance > image.size()) {
        return INVALID;
    }
    return ByteReader{image}.ReadAt<EFI_GUID>(image.size() - distance);
}

Result<Bytes> TerminatedName(Bytes content, UINTN characterSize) {
    ByteReader reader{content, INVALID};
    while (TRY(reader.Unsigned(characterSize)) != 0) {
    }
    return content.first(reader.Position());
}

Result<NvarRecord> ParseRecord(Bytes image, UINTN offset) {
    const Bytes bytes = TRY(RecordBytes(image, offset));
    ByteReader header{bytes, INVALID};
    const auto signature = TRY(header.U32());
    TRY(header.Skip(sizeof(UINT16)));
    NvarRecord record{.Offset = offset};
    record.Next = TRY(header.Unsigned(NEXT_WIDTH));
    record.Attributes = TRY(header.U8());
    const bool badLink = record.Next != NO_NEXT && (record.Next < bytes.size() || record.Next > image.size() - offset);
    if (signature != NVAR_SIGNATURE || record.Attributes == ERASED_ATTRIBUTES || badLink) {
        return INVALID;
    }

    ByteReader body{TRY(CheckedBody(bytes, record.Attributes)), INVALID};
    if (!record.Has(NVAR_ATTR_DATA_ONLY)) {
        record.Guid = TRY(record.Has(NVAR_ATTR_GUID_INLINE) ? body.Guid() : TableGuid(image, TRY(body.U8())));
        record.Name = TRY(TerminatedName(body.Rest(), record.CharacterSize()));
    }
    record.Content = body.Rest();
    return record;
}

bool Names(const NvarRecord& head, StringView name, const EFI_GUID& guid) {
    if (head.Guid != guid || head.Name.size() != (name.size() + 1) * head.CharacterSize()) {
        return false;
    }
    ByteReader stored{head.Name};
    for (const CHAR16 character : name) {
        if (stored.Unsigned(head.CharacterSize()).value_or(0) != character) {
            return false;
        }
    }
    return true;
}

Bytes NewestValue(Bytes image, const NvarRecord& head) {
    Bytes value = head.Content.subspan(head.Name.size());
    for (NvarRecord record = head; record.Next != NO_NEXT;) {
        const auto newer = ParseRecord(image, record.Offset + record.Next);
        if (!newer) {
            break;
        }
        // A newer record that names the variable again does so as its head did.
        const UINTN nameSize = newer->Has(NVAR_ATTR_DATA_ONLY) ? 0 : head.Name.size();
        if (nameSize > newer->Content.size()) {
            break;
        }
        record = *newer;
        value = record.Content.subspan(nameSize);
    }
    return value;
}

} // namespace

Result<Bytes> NvarStore::GetVariable(StringView name, const EFI_GUID& guid) const {
    if (!ParseRecord(Image, FirstRecord)) {
        return EFI_NOT_FOUND;
    }
    for (UINTN offset = FirstRecord; const auto bytes = RecordBytes(Image, offset); offset += bytes->size()) {
        const auto record = ParseRecord(Image, offset);
        if (record && record->IsHead() && Names(*record, name, guid)) {
            return NewestValue(Image, *record);
        }
    }
    return EFI_NOT_FOUND;
}
