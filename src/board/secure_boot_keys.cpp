#include "board/secure_boot_keys.h"

#include "core/browser_data.h"
#include "forms/callback_context.h"
#include "protocols/browser_variables.h"
#include "protocols/hash_service.h"
#include "uefi/protocol.h"
#include "uefi/signature_list.h"

namespace {

// A board puts the digests of its own certificates here. The reference board has none: these are the digests of the
// texts "Tavrik reference platform key" and "Tavrik reference exchange key".
constexpr Sha256Digest BOARD_MAKER_KEYS[] = {
    {0x48, 0x69, 0x6D, 0xF6, 0xA6, 0x15, 0xE5, 0x2C, 0x25, 0xD6, 0x4C, 0x06, 0xEE, 0x42, 0xEE, 0xF0,
     0xED, 0x7B, 0x06, 0x00, 0x5B, 0xA7, 0xFC, 0xD9, 0x02, 0x22, 0x70, 0xC1, 0x86, 0x36, 0xF3, 0x39},
    {0xC5, 0x5C, 0x63, 0x1B, 0x82, 0x3B, 0x9A, 0xFC, 0x25, 0x06, 0xDD, 0xCC, 0x33, 0x0C, 0xB1, 0x50,
     0xE6, 0xBD, 0x97, 0xC1, 0xD1, 0x38, 0xA8, 0x2C, 0x06, 0xD9, 0xED, 0xB7, 0xD7, 0x5A, 0xC1, 0x61},
};

constexpr StringView MODE_VARIABLES[] = {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"};

bool IsBoardMakerKey(const SignatureList& list) {
    auto* service = FindOnce<HashServiceProtocol>();
    if (service == nullptr || (list.Type != EFI_CERT_RSA2048_GUID && list.Type != EFI_CERT_X509_GUID)) {
        return false;
    }
    const UINT8* data = list.FirstSignature.data();
    const UINTN size = list.FirstSignature.size();
    Sha256Digest digest{};
    return size != 0 &&
           !IsError(service->Hash(service, &EFI_HASH_ALGORITHM_SHA256_GUID, 1, &data, &size, digest.data())) &&
           std::ranges::contains(BOARD_MAKER_KEYS, digest);
}

KeyState StateOf(const KeyDatabase& database) {
    const auto value = GetVariableAlloc(database.Name, database.Guid);
    if (!value) {
        return VariableExists(database.Name, database.Guid) ? KeyState::Custom : KeyState::Absent;
    }
    const auto defaults = GetVariableAlloc(String{database.Name} + u"Default", EFI_GLOBAL_VARIABLE);
    return ClassifyKeyDatabase(*value, defaults ? Bytes{*defaults} : Bytes{});
}

void CopySecureBootStateToCache(const KeyStates& states) {
    const BrowserDataAccess access;
    Ignore(SetBrowserData(BytesOf(states), SecureBootSetupGuid, KEY_STATES_NAME));
    for (const StringView name : MODE_VARIABLES) {
        if (const auto mode = ReadVariable<UINT8>(name, EFI_GLOBAL_VARIABLE)) {
            Ignore(SetBrowserData(BytesOf(*mode), EFI_GLOBAL_VARIABLE, name));
        }
    }
}

} // namespace

KeyState ClassifyKeyDatabase(Bytes database, Bytes defaults) {
    KeyState state = KeyState::Custom;
    for (ByteReader reader{database};;) {
        if (!defaults.empty() && std::ranges::starts_with(reader.Rest(), defaults)) {
            state = defaults.size() == database.size() ? KeyState::Default : KeyState::DefaultAndCustom;
        }
        const auto list = ReadSignatureList(reader);
        if (!list) {
            return state;
        }
        if (IsBoardMakerKey(*list)) {
            return KeyState::BoardMaker;
        }
    }
}

void ComputeSecureVarPresent() {
    KeyStates states{};
    std::ranges::transform(KEY_DATABASES, states.begin(), StateOf);
    Ignore(WriteVariable(KEY_STATES_NAME, SecureBootSetupGuid, VARIABLE_BS, BytesOf(states)));
    CopySecureBootStateToCache(states);
}
