#include "platform/board/flash/rom_signature.h"

#include "protocols/flash_utility.h"
#include "uefi/firmware_file.h"

#include <bearssl_hash.h>
#include <bearssl_rsa.h>

#include <array>

namespace {

// The modulus, most significant byte first.
constexpr EFI_GUID PUBLIC_KEY_FILE = "B6D0F3A8-41E7-4C92-8B35-0A7E9C54D2F1"_guid;
constexpr UINTN SIGNATURE_OFFSET = ME_REGION_SIZE;
constexpr UINTN SIGNATURE_SIZE = 256;

using Digest = std::array<UINT8, br_sha256_SIZE>;

Digest DigestOfSignedBytes(Bytes image) {
    br_sha256_context context;
    br_sha256_init(&context);
    for (const Bytes piece : {image.first(SIGNATURE_OFFSET), image.subspan(SIGNATURE_OFFSET + SIGNATURE_SIZE)}) {
        br_sha256_update(&context, piece.data(), piece.size());
    }
    Digest digest{};
    br_sha256_out(&context, digest.data());
    return digest;
}

} // namespace

EFI_STATUS VerifyRomSignature(Bytes image) {
    Buffer<> modulus = TRY(ReadFileDataFromFv(PUBLIC_KEY_FILE));
    UINT8 exponent[] = {0x01, 0x00, 0x01};
    const br_rsa_public_key key{modulus.data(), modulus.size(), exponent, sizeof(exponent)};
    const Bytes signature = image.subspan(SIGNATURE_OFFSET, SIGNATURE_SIZE);
    Digest signedDigest{};
    const bool wellFormed = br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256,
                                                  signedDigest.size(), &key, signedDigest.data()) != 0;
    return wellFormed && signedDigest == DigestOfSignedBytes(image) ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
}
