// Optional: computes digests. Without it the driver cannot recognise the board maker's Secure Boot keys.
#pragma once

#include "uefi/status.h"

#include <array>

inline constexpr EFI_GUID EFI_HASH_ALGORITHM_SHA256_GUID = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

using Sha256Digest = std::array<UINT8, 32>;

struct HashServiceProtocol {
    static constexpr EFI_GUID Guid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;

    void* Reserved[2];
    // One digest of `count` pieces of data.
    EFI_STATUS(EFIAPI* Hash)(HashServiceProtocol* self, const EFI_GUID* algorithm, UINTN count,
                             const UINT8* const* pieces, const UINTN* sizes, UINT8* digest);
};
static_assert(offsetof(HashServiceProtocol, Hash) == 16);
