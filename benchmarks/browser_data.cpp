// The board tools read the whole of a large variable through the form browser again and again, so the cost of that must
// grow no faster than the variable.
#include "core/browser_data.h"

#include "benchmarks/figure.h"
#include "benchmarks/forms_machine.h"
#include "forms/browser_callback.h"
#include "forms/callback_context.h"
#include "forms/variable_cache.h"
#include "tests/host/forms/publish_forms.h"

namespace {

Work ReadVariableOf(UINT16 size) {
    return [size](benchmark::State& state) {
        static EFI_FORM_BROWSER2_PROTOCOL browser{.BrowserCallback = BrowserCallback};
        FormsMachine machine;
        const EFI_HANDLE driver = machine.Handles.Install(browser, machine.Handles.InstallPath(host::Path::Pci(9)));
        const EFI_HII_HANDLE handle = machine.Hii.Add(host::MakePackageList({}), driver);
        SetSetupData({.Variables = {{.VendorGuid = STORE, .Name = u"Setup", .HiiHandle = handle, .Size = size}}});
        const std::vector<UINT8> cached(size, 0x5A);
        Ignore(gCurrentValues.Assign(0, cached));

        const BrowserDataAccess access;
        std::vector<UINT8> value(size);
        while (state.KeepRunning()) {
            Ignore(GetBrowserData(value, STORE, u"Setup"));
        }
        if (value != cached) {
            state.SkipWithError("The value was not read.");
        }
    };
}

const Figure gBrowserData{"GetBrowserData of 43,600 bytes", ReadVariableOf(43'600), 12, "4,360 bytes",
                          ReadVariableOf(4'360)};

} // namespace
