#include "platform/forms/formset_driver.h"

#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/sized_query.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/standard_protocols/hii_database.h"
#include "uefi/standard_protocols/hii_string.h"
#include "uefi/text.h"
#include "uefi/variable.h"

#include <ranges>

namespace {

template <typename Protocol>
Result<Protocol*> Require() {
    if (auto* protocol = FindProtocol<Protocol>()) {
        return protocol;
    }
    return EFI_NOT_READY;
}

const EFI_HII_PACKAGE_LIST_HEADER* AsPackageList(Bytes bytes) {
    return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(bytes.data());
}

String HexOf(std::ranges::input_range auto&& elements) {
    String text;
    for (const auto element : elements) {
        text += Format(u"%0*x", 2 * sizeof(element), element);
    }
    return text;
}

// Each with an empty text.
Result<std::vector<FormSetDriver::Translation>> LanguagesOf(EFI_HII_HANDLE package) {
    auto* strings = TRY(Require<EFI_HII_STRING_PROTOCOL>());
    const auto languages = TRY(QuerySized<CHAR8>(
        [&](UINTN* size, CHAR8* buffer) { return strings->GetLanguages(strings, package, buffer, size); }));
    std::vector<FormSetDriver::Translation> translations;
    for (const std::string_view language : Split(languages.data(), ';')) {
        translations.push_back({std::string{language}});
    }
    return translations;
}

// A variable that exists keeps its attributes, without which it cannot be written.
EFI_STATUS Write(const FormVariable& variable, Bytes value) {
    UINT32 attributes = variable.Attributes;
    Ignore(GetVariableAlloc(variable.Name, variable.Guid, &attributes));
    return WriteVariable(variable.Name, variable.Guid, attributes, value);
}

// Where a configuration call says that it stopped: at the end, or at the start when it failed.
CHAR16* ProgressAfter(const CHAR16* configuration, EFI_STATUS status) {
    return const_cast<CHAR16*>(configuration) + (IsError(status) ? 0 : StringView{configuration}.size());
}

} // namespace

EFI_STATUS FormSetDriver::SeedVariables() {
    for (const FormVariable& variable : Variables | std::views::filter(&FormVariable::Seeded)) {
        const auto stored = GetVariableAlloc(variable.Name, variable.Guid);
        if (!stored || stored->size() != variable.Size) {
            TRY(Write(variable, TRY(Read(variable))));
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS FormSetDriver::Publish(Bytes packageList) {
    auto* database = TRY(Require<EFI_HII_DATABASE_PROTOCOL>());
    Path.Append(HardwareVendorNode{TRY(ByteReader{packageList}.Read<EFI_GUID>())});
    EFI_HANDLE handle = nullptr;
    TRY(InstallProtocol(handle, *const_cast<EFI_DEVICE_PATH_PROTOCOL*>(Path.Raw())));
    TRY(InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle, Access));
    return database->NewPackageList(database, AsPackageList(packageList), handle, &Hii);
}

EFI_STATUS FormSetDriver::UpdateForms(Bytes packageList) {
    auto* database = TRY(Require<EFI_HII_DATABASE_PROTOCOL>());
    return database->UpdatePackageList(database, Hii, AsPackageList(packageList));
}

EFI_STATUS FormSetDriver::SetText(EFI_STRING_ID id, StringView text) {
    auto translations = TRY(LanguagesOf(Hii));
    for (Translation& translation : translations) {
        translation.Text = text;
    }
    return SetText(id, translations);
}

Result<std::vector<FormSetDriver::Translation>> FormSetDriver::Translations(EFI_STRING_ID id) const {
    auto* strings = TRY(Require<EFI_HII_STRING_PROTOCOL>());
    auto translations = TRY(LanguagesOf(Hii));
    for (Translation& translation : translations) {
        const auto text = TRY(QuerySized<CHAR16>([&](UINTN* size, CHAR16* buffer) {
            return strings->GetString(strings, translation.Language.c_str(), Hii, id, buffer, size, nullptr);
        }));
        translation.Text = text.data();
    }
    return translations;
}

EFI_STATUS FormSetDriver::SetText(EFI_STRING_ID id, std::span<const Translation> translations) {
    auto* strings = TRY(Require<EFI_HII_STRING_PROTOCOL>());
    for (const auto& [language, text] : translations) {
        TRY(strings->SetString(strings, Hii, id, language.c_str(), text.c_str(), nullptr));
    }
    return EFI_SUCCESS;
}

EFI_STATUS FormSetDriver::SetUnsaved(StringView variableName, UINTN offset, Bytes value) {
    const FormVariable* variable = TRY(VariableNamed(variableName));
    auto* browser = TRY(Require<EFI_FORM_BROWSER2_PROTOCOL>());
    String change = Format(u"OFFSET=%x&WIDTH=%x&VALUE=%s", offset, value.size(), HexOf(value | std::views::reverse));
    UINTN size = (change.size() + 1) * sizeof(CHAR16);
    return browser->BrowserCallback(browser, &size, change.data(), 0, &variable->Guid, String{variableName}.c_str());
}

Result<UINT8> FormSetDriver::UnsavedByte(StringView variableName, UINTN offset) {
    const FormVariable* variable = TRY(VariableNamed(variableName));
    auto* browser = TRY(Require<EFI_FORM_BROWSER2_PROTOCOL>());
    const auto results = TRY(QuerySized<CHAR16>([&](UINTN* size, CHAR16* buffer) {
        return browser->BrowserCallback(browser, size, buffer, 1, &variable->Guid, String{variableName}.c_str());
    }));
    // The whole variable comes as one number, so its first byte stands last.
    const StringView text{results.data()};
    const UINTN fromEnd = 2 * (offset + 1);
    if (offset >= variable->Size || fromEnd > text.size()) {
        return EFI_INVALID_PARAMETER;
    }
    return static_cast<UINT8>(StrToNumber(text.substr(text.size() - fromEnd, 2), 16));
}

EFI_STATUS FormSetDriver::ResetUnsaved(StringView variableName, UINTN offset, UINTN size) {
    const Bytes defaults = TRY(VariableNamed(variableName))->Default;
    const std::vector<UINT8> zeros(size);
    return SetUnsaved(variableName, offset, ByteReader{defaults}.BytesAt(offset, size).value_or(zeros));
}

Result<Buffer<>> FormSetDriver::Read(const FormVariable& variable) {
    auto value = TRY(Buffer<>::Allocate(variable.Size));
    std::ranges::copy(variable.Default, value.begin());
    auto stored = GetVariableAlloc(variable.Name, variable.Guid);
    if (stored) {
        stored->Truncate(variable.Size);
        std::ranges::copy(*stored, value.begin());
    } else if (stored.error() != EFI_NOT_FOUND) {
        // The defaults would be shown, and then saved over settings that are still there.
        return stored.error();
    }
    return value;
}

Result<Buffer<CHAR16>> FormSetDriver::Extract(StringView request) {
    const FormVariable& variable = *TRY(FindVariable(request));
    auto* routing = TRY(Require<EFI_HII_CONFIG_ROUTING_PROTOCOL>());
    const auto value = TRY(Read(variable));
    String ranges{request};
    if (!request.contains(u"&OFFSET=")) {
        ranges += Format(u"&OFFSET=0&WIDTH=%x", variable.Size);
    }
    CHAR16* results = nullptr;
    CHAR16* progress = nullptr;
    TRY(routing->BlockToConfig(routing, ranges.c_str(), value.data(), value.size(), &results, &progress));
    return Buffer<CHAR16>::Adopt(results, StringView{results}.size() + 1);
}

EFI_STATUS FormSetDriver::Route(StringView configuration) {
    const FormVariable& variable = *TRY(FindVariable(configuration));
    if (variable.ReadOnly) {
        return EFI_WRITE_PROTECTED;
    }
    auto* routing = TRY(Require<EFI_HII_CONFIG_ROUTING_PROTOCOL>());
    auto value = TRY(Read(variable));
    UINTN size = value.size();
    CHAR16* progress = nullptr;
    TRY(routing->ConfigToBlock(routing, String{configuration}.c_str(), value.data(), &size, &progress));
    return Write(variable, value);
}

Result<EFI_BROWSER_ACTION_REQUEST> FormSetDriver::Callback(const Request& /*request*/) {
    return EFI_UNSUPPORTED;
}

bool FormSetDriver::IsAbout(StringView configuration, const EFI_GUID& guid, StringView name) {
    const String header = Format(u"GUID=%s&NAME=%s&PATH=", HexOf(BytesOf(guid)), HexOf(name));
    return EqualsIgnoringCase(configuration.substr(0, header.size()), header);
}

Result<const FormVariable*> FormSetDriver::VariableNamed(StringView name) const {
    const auto variable = std::ranges::find(Variables, name, &FormVariable::Name);
    if (variable == Variables.end()) {
        return EFI_NOT_FOUND;
    }
    return &*variable;
}

Result<const FormVariable*> FormSetDriver::FindVariable(StringView configuration) const {
    for (const FormVariable& variable : Variables) {
        if (IsAbout(configuration, variable.Guid, variable.Name)) {
            return &variable;
        }
    }
    return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI FormSetDriver::OnExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* request,
                                                 CHAR16** progress, CHAR16** results) {
    if (progress == nullptr || results == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    // No request asks for everything, which the firmware would hand on to the operating system, passwords included.
    if (request == nullptr) {
        *progress = nullptr;
        return EFI_NOT_FOUND;
    }
    auto answer = static_cast<ConfigAccess*>(self)->Owner->Extract(request);
    *progress = ProgressAfter(request, answer.Status());
    *results = answer ? answer->Release() : nullptr;
    return answer.Status();
}

EFI_STATUS EFIAPI FormSetDriver::OnRouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const CHAR16* configuration,
                                               CHAR16** progress) {
    if (configuration == nullptr || progress == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const EFI_STATUS status = static_cast<ConfigAccess*>(self)->Owner->Route(configuration);
    *progress = ProgressAfter(configuration, status);
    return status;
}

EFI_STATUS EFIAPI FormSetDriver::OnCallback(EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                            EFI_QUESTION_ID question, UINT8 /*type*/, void* value,
                                            EFI_BROWSER_ACTION_REQUEST* request) {
    const auto wish = TRY(static_cast<ConfigAccess*>(self)->Owner->Callback({action, question, value}));
    if (request != nullptr) {
        *request = wish;
    }
    return EFI_SUCCESS;
}
