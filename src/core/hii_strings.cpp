#include "core/hii_strings.h"

#include "core/languages.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/sized_query.h"
#include "uefi/text.h"

#include <map>

namespace {

constexpr UINTN USUAL_LANGUAGES_LENGTH = 128;
constexpr UINTN USUAL_STRING_LENGTH = 128;

// The driver's own strings in one language. The firmware finds a string by walking its whole package, and every redraw
// asks for dozens. Other drivers' strings are not kept, because their owners change them without notice.
struct OwnStringCache {
    EFI_HII_HANDLE Handle = nullptr;
    std::string Language;
    std::map<EFI_STRING_ID, String> Strings;
};

OwnStringCache& OwnStrings() {
    static OwnStringCache cache;
    return cache;
}

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE handle) {
    return handle == OWN_STRINGS ? gHiiHandle : handle;
}

template <typename T>
std::basic_string<T> UpToNul(const Buffer<T>& text) {
    return {text.begin(), std::ranges::find(text, T{})};
}

std::string PackageLanguages(EFI_HII_HANDLE handle) {
    const auto languages = QuerySized<CHAR8>(
        [&](UINTN* size, CHAR8* buffer) { return gHiiString->GetLanguages(gHiiString, handle, buffer, size); },
        USUAL_LANGUAGES_LENGTH);
    return languages ? UpToNul(*languages) : std::string{};
}

Result<String> ReadString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
    const std::string tag{language};
    return UpToNul(TRY(QuerySized<CHAR16>(
        [&](UINTN* size, CHAR16* buffer) {
            return gHiiString->GetString(gHiiString, tag.c_str(), handle, id, buffer, size, nullptr);
        },
        USUAL_STRING_LENGTH)));
}

Result<String> GetStringInLanguage(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view wanted) {
    const std::string languages = PackageLanguages(handle);
    const auto offered = Split(languages, ';');
    if (offered.empty()) {
        return EFI_NOT_FOUND;
    }
    std::string_view language = MatchLanguage(languages, wanted);
    if (language.empty()) {
        language = MatchLanguage(languages, DEFAULT_LANGUAGE);
    }
    auto text = ReadString(handle, id, language.empty() ? offered.front() : language);
    for (auto other = offered.begin(); text.Status() == EFI_INVALID_LANGUAGE && other != offered.end(); ++other) {
        text = ReadString(handle, id, *other);
    }
    return text;
}

std::optional<String> FetchString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
    auto text = GetStringInLanguage(handle, id, language);
    if (text) {
        return std::move(*text);
    }
    if (auto english = ReadString(handle, id, DEFAULT_LANGUAGE)) {
        return std::move(*english);
    }
    // The firmware refuses id 0, which forms use for "no text".
    return text.error() == EFI_INVALID_PARAMETER ? std::optional{String{}} : std::nullopt;
}

std::optional<String> FetchOwnString(EFI_STRING_ID id, const std::string& language) {
    // Timers draw text too.
    const TplGuard guard{TPL_CALLBACK};
    OwnStringCache& cache = OwnStrings();
    if (cache.Handle != gHiiHandle || cache.Language != language) {
        cache = {gHiiHandle, language};
    }
    if (const auto found = cache.Strings.find(id); found != cache.Strings.end()) {
        return found->second;
    }
    auto text = FetchString(gHiiHandle, id, language);
    if (text) {
        cache.Strings.emplace(id, *text);
    }
    return text;
}

void ForgetOwnString(EFI_STRING_ID id) {
    const TplGuard guard{TPL_CALLBACK};
    auto& strings = OwnStrings().Strings;
    if (const auto found = strings.find(id); found != strings.end()) {
        Wipe(found->second);
        strings.erase(found);
    }
}

template <typename Protocol>
EFI_STATUS Locate(Protocol*& protocol) {
    if (protocol == nullptr) {
        protocol = TRY(LocateProtocol<Protocol>());
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS LocateHiiProtocols() {
    TRY(Locate(gHiiFont));
    TRY(Locate(gHiiDatabase));
    TRY(Locate(gHiiString));
    return Locate(gHiiConfigRouting);
}

EFI_UNICODE_COLLATION2_PROTOCOL* LocateUnicodeCollation() {
    auto* collation = FindProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>();
    return collation != nullptr ? collation : FindProtocol<EFI_UNICODE_COLLATION_PROTOCOL>();
}

std::optional<String> GetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
    if (IsError(LocateHiiProtocols())) {
        return std::nullopt;
    }
    handle = Resolve(handle);
    if (!language.empty()) {
        return FetchString(handle, id, language);
    }
    const std::string current = CurrentLanguage();
    if (current.empty()) {
        return std::nullopt;
    }
    return handle == gHiiHandle ? FetchOwnString(id, current) : FetchString(handle, id, current);
}

String HiiText(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    return GetHiiString(handle, id).value_or(String{});
}

String OwnText(EFI_STRING_ID id) {
    return HiiText(OWN_STRINGS, id);
}

EFI_STRING_ID SetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language, StringView text) {
    if (IsError(LocateHiiProtocols())) {
        return NO_STRING;
    }
    handle = Resolve(handle);
    const std::string tag{LookUpLanguage(PackageLanguages(handle), language)};
    if (tag.empty()) {
        return NO_STRING;
    }
    // A password on its way to a driver passes through here.
    String terminated{text};
    const EFI_STATUS status =
        id == 0 ? gHiiString->NewString(gHiiString, handle, &id, tag.c_str(), nullptr, terminated.c_str(), nullptr)
                : gHiiString->SetString(gHiiString, handle, id, tag.c_str(), terminated.c_str(), nullptr);
    Wipe(terminated);
    if (handle == gHiiHandle) {
        ForgetOwnString(id);
    }
    return IsError(status) ? NO_STRING : id;
}

EFI_STRING_ID SetStringAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, StringView text) {
    EFI_STRING_ID result = NO_STRING;
    for (const Language& language : LanguageList()) {
        // A language that the package lacks is passed over.
        if (const EFI_STRING_ID set = SetHiiString(handle, id, language.AsciiCode, text); set != NO_STRING) {
            result = id = set;
        }
    }
    return result;
}

EFI_STRING_ID AddStringAllLanguages(EFI_HII_HANDLE handle, StringView text) {
    return SetStringAllLanguages(handle, 0, text);
}
