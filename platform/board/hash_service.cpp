#include "platform/board/hash_service.h"

#include "protocols/hash_service.h"
#include "uefi/protocol.h"

#include <bearssl_hash.h>

namespace {

EFI_STATUS EFIAPI Hash(HashServiceProtocol* /*self*/, const EFI_GUID* algorithm, UINTN count,
                       const UINT8* const* pieces, const UINTN* sizes, UINT8* digest) {
    if (*algorithm != EFI_HASH_ALGORITHM_SHA256_GUID) {
        return EFI_UNSUPPORTED;
    }
    br_sha256_context context;
    br_sha256_init(&context);
    for (UINTN index = 0; index < count; ++index) {
        br_sha256_update(&context, pieces[index], sizes[index]);
    }
    br_sha256_out(&context, digest);
    return EFI_SUCCESS;
}

constinit HashServiceProtocol gHashService{.Hash = Hash};

} // namespace

EFI_STATUS InstallHashService() {
    return InstallOnNewHandle(gHashService);
}
