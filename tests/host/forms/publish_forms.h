// Puts forms into the host firmware, for tests, the fuzz target and the benchmark.
#pragma once

#include "forms/setup_data.h"
#include "tests/host/firmware/firmware.h"
#include "tests/host/forms/ifr_builder.h"

constexpr EFI_GUID FORM_SET = "11111111-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID OTHER_FORM_SET = "66666666-7777-8888-9999-AAAAAAAAAAAA"_guid;
constexpr EFI_GUID STORE = "BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF"_guid;

// The root page, and the fixed variables without any storage behind them.
inline SetupData MinimalSetupData() {
    SetupData data{.Pages = {{}}, .PageIds = {{}}};
    data.Variables.resize(VAR_INDEX_DELETE_DRIVER_OPTION + 1, {.Name = u"Absent"});
    return data;
}

// The texts get the ids 1, 2 and so on.
inline EFI_HII_HANDLE PublishForms(const ifr::Code& opcodes, const std::vector<String>& texts,
                                   EFI_HANDLE driver = nullptr) {
    host::StringsById strings;
    for (const String& text : texts) {
        strings.emplace(strings.size() + 1, text);
    }
    const auto list = host::MakePackageList({ifr::Package(opcodes), host::MakeStringPackage("en-US", strings)});
    return host::Firmware::Current().Hii.Add(list, driver);
}
