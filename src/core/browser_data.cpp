#include "core/browser_data.h"

#include "core/hii_strings.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/text.h"

namespace {

// The router wants a complete header before the values; the browser ignores what it says.
constexpr StringView PLACEHOLDER_HEADER = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

// The browser's values of the variable, as a configuration string.
Result<Buffer<CHAR16>> RetrieveConfiguration(const EFI_GUID& guid, const String& name) {
    auto* browser = TRY(LocateOnce<EFI_FORM_BROWSER2_PROTOCOL>());
    if (IsError(LocateHiiProtocols())) {
        return EFI_NOT_FOUND;
    }
    UINTN size = 0;
    const EFI_STATUS status = browser->BrowserCallback(browser, &size, nullptr, true, &guid, name.c_str());
    if (status != EFI_BUFFER_TOO_SMALL) {
        return IsError(status) ? status : EFI_NOT_FOUND;
    }
    auto configuration = TRY(Buffer<CHAR16>::Allocate(PLACEHOLDER_HEADER.size() + size / sizeof(CHAR16) + 1));
    CHAR16* results = std::ranges::copy(PLACEHOLDER_HEADER, configuration.data()).out;
    TRY(browser->BrowserCallback(browser, &size, results, true, &guid, name.c_str()));
    return configuration;
}

// Turns results into the request that asks for them.
String RemoveValueFields(StringView configuration) {
    String request;
    while (!configuration.empty()) {
        const StringView piece = configuration.substr(0, configuration.find(u'&', 1));
        if (!piece.starts_with(u"&VALUE=")) {
            request += piece;
        }
        configuration.remove_prefix(piece.size());
    }
    return request;
}

} // namespace

EFI_STATUS GetBrowserData(MutableBytes value, const EFI_GUID& guid, StringView name) {
    const auto configuration = TRY(RetrieveConfiguration(guid, String{name}));
    UINTN size = value.size();
    CHAR16* progress = nullptr;
    return gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, configuration.data(), value.data(), &size, &progress);
}

EFI_STATUS SetBrowserData(Bytes value, const EFI_GUID& guid, StringView name) {
    const String terminatedName{name};
    const String request = RemoveValueFields(TRY(RetrieveConfiguration(guid, terminatedName)).data());
    CHAR16* configuration = nullptr;
    CHAR16* progress = nullptr;
    TRY(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(), value.data(), value.size(), &configuration,
                                         &progress));
    const PoolPtr<CHAR16> owner{configuration};
    UINTN size = (StringView{configuration}.size() + 1) * sizeof(CHAR16);
    auto* browser = TRY(LocateOnce<EFI_FORM_BROWSER2_PROTOCOL>());
    return browser->BrowserCallback(browser, &size, configuration, false, &guid, terminatedName.c_str());
}
