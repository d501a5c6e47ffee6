// Stands in for whoever tries to take a name of the firmware's before it can: for each variable that only the firmware
// writes, it makes a copy that the operating system could reach and one that only the holder of a key could change,
// and reports what the variable service answered. What it made, it deletes again; Setup gets its old value back.

#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/variable_policy.h"
#include "uefi/variable.h"

#include <cstddef>

namespace {

struct Name {
    StringView Name;
    EFI_GUID Guid;
};

constexpr Name FIRMWARE_ONLY[] = {
    {u"BootFlow", BootFlowGuid},
    {u"TPMBootFlow", TpmBootFlowGuid},
    {u"SystemAccess", SystemAccessGuid},
    {u"TVK_USBKEY_NAME", BoardVariableGuid},
};

constexpr UINT32 SIGNED = VARIABLE_NV_BS_RT | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;
constexpr EFI_GUID PKCS7_CERTIFICATE = "4AAFD29D-68DF-49EE-8AA9-347D375665A7"_guid;

// A time stamp and an empty certificate before one byte of data: the rules refuse the attributes before anyone
// looks at the signature.
struct SignedWrite {
    UINT8 Time[16];
    UINT32 Length;
    UINT16 Revision;
    UINT16 CertificateType;
    EFI_GUID CertificateKind;
    UINT8 Data;
};
static_assert(offsetof(SignedWrite, CertificateKind) == 24 && offsetof(SignedWrite, Data) == 40);

EFI_STATUS WriteSigned(const Name& name) {
    SignedWrite write{};
    write.Time[0] = 0xE7; // 2023: any time after the epoch of the store
    write.Time[1] = 0x07;
    write.Time[2] = 1;
    write.Time[3] = 1;
    write.Length = 24;
    write.Revision = 0x0200;
    write.CertificateType = 0x0EF1;
    write.CertificateKind = PKCS7_CERTIFICATE;
    write.Data = 1;
    constexpr UINTN SIZE = 16 + 24 + 1;
    return gRT->SetVariable(String{name.Name}.c_str(), &name.Guid, SIGNED, SIZE, &write);
}

void Try(const Name& name, bool withRuntimeAccess) {
    if (withRuntimeAccess) {
        const EFI_STATUS status = WriteVariable(name.Name, name.Guid, VARIABLE_NV_BS_RT, BytesOf(UINT32{5}));
        Report(u"%s with runtime access: %r", name.Name, status);
        if (!IsError(status)) {
            Ignore(DeleteVariable(name.Name, name.Guid));
        }
    }
    const EFI_STATUS status = WriteSigned(name);
    Report(u"%s signed: %r", name.Name, status);
}

// Whether a rule can still be registered once a boot option runs: it cannot, once the platform has locked the policy.
EFI_STATUS RegisterLateRule() {
    auto* policy = TRY(LocateProtocol<VARIABLE_POLICY_PROTOCOL>());
    struct {
        VARIABLE_POLICY_ENTRY Header;
        CHAR16 Name[6];
    } rule{};
    rule.Header = {
        .Version = VARIABLE_POLICY_ENTRY::VERSION,
        .Size = sizeof(rule),
        .OffsetToName = sizeof(VARIABLE_POLICY_ENTRY),
        .Namespace = BoardVariableGuid,
        .MaxSize = VARIABLE_POLICY_ENTRY::NO_SIZE_LIMIT,
        .AttributesCantHave = EFI_VARIABLE_RUNTIME_ACCESS,
    };
    std::ranges::copy(StringView{u"Late"}, rule.Name);
    return policy->RegisterVariablePolicy(&rule.Header);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    for (const Name& name : FIRMWARE_ONLY) {
        Ignore(DeleteVariable(name.Name, name.Guid));
        Try(name, true);
    }
    // Setup has runtime access, and the operating system may delete it; it may not come back signed.
    UINT32 attributes = 0;
    const auto setup = GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid, &attributes);
    if (setup) {
        Ignore(DeleteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid));
        Try({SETUP_VARIABLE_NAME, SetupVariableGuid}, false);
        Report(u"Setup put back: %r", WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes, *setup));
    }
    Report(u"A rule registered now: %r", RegisterLateRule());
    Report(u"squatting done");
    Linger();
}
