// Questions that several parts of the driver put to the board's protocols and to its `Setup` variable.
#pragma once

#include "protocols/setup_variable.h"
#include "uefi/memory.h"

#include <optional>

// Nothing when the platform does not tell.
std::optional<std::string_view> CpuBrandString();

// 0 without the protocol, and for a token that cannot be read.
UINT8 ReadCmosToken(UINT16 token);

// From storage, not from the values being edited. EFI_BAD_BUFFER_SIZE for a value of another size than the board's.
Result<Buffer<>> ReadSetupVariable(UINT32* attributes = nullptr);

template <typename T>
Result<T> ReadSetupField(SetupField<T> field) {
    return field.Get(TRY(ReadSetupVariable()));
}
