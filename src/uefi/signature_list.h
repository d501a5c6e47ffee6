// The lists of signatures of which a Secure Boot key database consists.
#pragma once

#include "uefi/result.h"

inline constexpr EFI_GUID EFI_CERT_RSA2048_GUID = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
inline constexpr EFI_GUID EFI_CERT_X509_GUID = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;

class ByteReader;

struct SignatureList {
    EFI_GUID Type;
    // Without its owner; empty in a list without signatures.
    Bytes FirstSignature;
};

// Fails at the end of the database, and for a list whose sizes do not fit.
Result<SignatureList> ReadSignatureList(ByteReader& database);
