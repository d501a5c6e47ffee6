// HII configuration routing. A request goes to the ConfigAccess of the handle that its PATH names, as it stands: the
// router reads no forms, so it adds neither missing offsets nor default values.
#pragma once

#include "tests/host/firmware/handle_database.h"
#include "uefi/standard_protocols/hii_config.h"

namespace host {

class ConfigRouter {
public:
    explicit ConfigRouter(HandleDatabase& handles);

    EFI_STATUS ExtractConfig(const CHAR16* request, CHAR16** progress, CHAR16** results);
    EFI_STATUS RouteConfig(const CHAR16* configuration, CHAR16** progress);
    EFI_STATUS BlockToConfig(const CHAR16* request, const UINT8* block, UINTN blockSize, CHAR16** configuration,
                             CHAR16** progress);
    EFI_STATUS ConfigToBlock(const CHAR16* response, UINT8* block, UINTN* blockSize, CHAR16** progress);

    Interface<EFI_HII_CONFIG_ROUTING_PROTOCOL> Protocol;
    Fault Extractions{EFI_DEVICE_ERROR};
    Fault Routings{EFI_DEVICE_ERROR};

private:
    using Visitor = std::function<EFI_STATUS(EFI_HII_CONFIG_ACCESS_PROTOCOL&, const String&)>;

    EFI_STATUS ForEachDriver(StringView text, CHAR16** progress, const Visitor& visit);

    HandleDatabase& Handles;
};

} // namespace host
