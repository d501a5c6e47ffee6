// A Secure Boot key database, which anyone can write while the machine is in setup mode.
#include "board/secure_boot_keys.h"
#include "protocols/hash_service.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"
#include "uefi/protocol.h"

namespace {

Bytes gDatabase;

EFI_STATUS EFIAPI CheckPiece(HashServiceProtocol* /*self*/, const EFI_GUID* /*algorithm*/, UINTN /*count*/,
                             const UINT8* const* pieces, const UINTN* sizes, UINT8* /*digest*/) {
    Require(ByteReader{gDatabase}.BytesAt(pieces[0] - gDatabase.data(), sizes[0]).has_value());
    return EFI_SUCCESS;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware machine;
    static HashServiceProtocol service{.Hash = CheckPiece};
    static const EFI_STATUS installed = InstallOnNewHandle(service);
    Require(!IsError(installed));

    gDatabase = {data, size};
    Require(ClassifyKeyDatabase(gDatabase, {}) == KeyState::Custom);
    Require(size == 0 || ClassifyKeyDatabase(gDatabase, gDatabase) == KeyState::Default);
    return 0;
}
