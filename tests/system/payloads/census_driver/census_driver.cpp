// Once every driver has started, reports how many handles carry each protocol of the setup driver, and how many all.

#include "protocols/post_manager.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/form_browser.h"

namespace {

constexpr EFI_GUID END_OF_DXE_GROUP = "02CE967A-DD7E-4FFC-9EE7-810CF0470880"_guid;
constexpr EFI_GUID BGRT_INVALIDATE = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

void EFIAPI TakeCensus(EFI_EVENT /*event*/, void* /*context*/) {
    const auto managers = HandlesWith<PostManagerProtocol>();
    const auto browsers = HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>();
    const auto invalidators = HandlesWith(BGRT_INVALIDATE);
    Report(u"census: %d %d %d, same handles: %d", managers.size(), browsers.size(), invalidators.size(),
           managers == browsers && browsers == invalidators);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(Event::OnGroup(END_OF_DXE_GROUP, TakeCensus)).Release();
    return EFI_SUCCESS;
}
