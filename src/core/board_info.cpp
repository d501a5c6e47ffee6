#include "core/board_info.h"

#include "protocols/cmos_token.h"
#include "protocols/cpu_info.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

std::optional<std::string_view> CpuBrandString() {
    auto* cpu = FindProtocol<CpuInfoProtocol>();
    const CpuInfo* info = nullptr;
    if (cpu == nullptr || IsError(cpu->GetInfo(cpu, 0, &info)) || info == nullptr || info->BrandString == nullptr) {
        return std::nullopt;
    }
    return info->BrandString;
}

UINT8 ReadCmosToken(UINT16 token) {
    auto* cmos = FindProtocol<CmosTokenProtocol>();
    UINT8 value = 0;
    return cmos != nullptr && !IsError(cmos->Read(cmos, token, &value)) ? value : 0;
}

Result<Buffer<>> ReadSetupVariable(UINT32* attributes) {
    Buffer<> setup = TRY(GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes));
    if (setup.size() != SETUP_VARIABLE_SIZE) {
        return EFI_BAD_BUFFER_SIZE;
    }
    return setup;
}
