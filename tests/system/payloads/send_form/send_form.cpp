// Shows a driver's forms through the browser, as an application of that driver's maker would: the probe driver's, or
// those of the formset whose title the variable SendFormTitle holds (text without its terminator).
#include "core/hii_strings.h"
#include "forms/hii_forms.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/variable.h"

namespace {

constexpr EFI_GUID PROBE_FORM_SET = "B7D2540C-1E98-4A3F-8C65-0F4A9D7E31B2"_guid;
constexpr EFI_GUID SEND_FORM_TITLE = "2E4F7A18-95C3-4B0D-A6E1-3C8D0F5B7A92"_guid;

String WantedTitle() {
    const auto value = GetVariableAlloc(u"SendFormTitle", SEND_FORM_TITLE);
    if (!value) {
        return {};
    }
    String title(value->size() / sizeof(CHAR16), u'\0');
    std::ranges::copy(*value | std::views::take(title.size() * sizeof(CHAR16)), reinterpret_cast<UINT8*>(title.data()));
    return title;
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(LocateHiiProtocols());
    auto* browser = TRY(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>());
    const String title = WantedTitle();
    for (EFI_HII_HANDLE handle : ListHiiHandles()) {
        const auto forms = ExportFormPackage(handle);
        if (!forms) {
            continue;
        }
        const IfrOpcode formSet = (*forms)->First();
        EFI_GUID guid = formSet.Get(IFR_FORM_SET_GUID);
        const bool wanted =
            title.empty() ? guid == PROBE_FORM_SET : HiiText(handle, formSet.Get(IFR_FORM_SET_TITLE)) == title;
        if (wanted) {
            Report(u"SendForm: %r", browser->SendForm(browser, &handle, 1, &guid, 0, nullptr, nullptr));
        }
    }
    Linger();
}
