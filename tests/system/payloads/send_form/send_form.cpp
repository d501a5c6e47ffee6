// Shows the probe driver's forms through the browser, as an application of that driver's maker would.
#include "core/hii_strings.h"
#include "forms/hii_forms.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "uefi/protocols/form_browser.h"

namespace {

constexpr EFI_GUID PROBE_FORM_SET = "B7D2540C-1E98-4A3F-8C65-0F4A9D7E31B2"_guid;

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(LocateHiiProtocols());
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    for (EFI_HII_HANDLE handle : ListHiiHandles()) {
        const auto forms = ExportFormPackage(handle);
        if (forms && (*forms)->First().Get(IFR_FORM_SET_GUID) == PROBE_FORM_SET) {
            Report(u"SendForm: %r", browser->SendForm(browser, &handle, 1, &PROBE_FORM_SET, 0, nullptr, nullptr));
        }
    }
    Linger();
}
