#include "uefi/signature_list.h"

#include "uefi/byte_reader.h"

namespace {

struct EFI_SIGNATURE_LIST {
    EFI_GUID SignatureType;
    UINT32 SignatureListSize; // with this record
    UINT32 SignatureHeaderSize;
    UINT32 SignatureSize; // with the owner's GUID
};
static_assert(sizeof(EFI_SIGNATURE_LIST) == 28);

} // namespace

Result<SignatureList> ReadSignatureList(ByteReader& database) {
    const auto header = TRY(database.Peek<EFI_SIGNATURE_LIST>());
    ByteReader list = TRY(database.Section(header.SignatureListSize));
    TRY(list.Skip(sizeof(header) + header.SignatureHeaderSize));
    if (list.AtEnd()) {
        return SignatureList{header.SignatureType};
    }
    ByteReader first = TRY(list.Section(header.SignatureSize));
    TRY(first.Skip(sizeof(EFI_GUID)));
    return SignatureList{header.SignatureType, first.Rest()};
}
