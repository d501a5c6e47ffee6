#include "platform/board/management_engine.h"

#include "platform/board/hob_list.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/boot_flow.h"
#include "protocols/me_interface.h"
#include "protocols/mebx_data.h"
#include "protocols/remote_boot.h"
#include "protocols/setup_variable.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/text.h"
#include "uefi/variable.h"

#include <array>

namespace {

// Stands for the engine's own flash.
constexpr StringView STORED_CLOCK_NAME = u"SimulatedClock";
constexpr IccClockSettings FACTORY_CLOCK{.CurrentFrequency = 100'000'000,
                                         .RequestedFrequency = 100'000'000,
                                         .MaximumFrequency = 250'000'000,
                                         .SpreadMode = 4,
                                         .Spread = 0x0D};

IccClockSettings StoredClock() {
    return ReadVariable<IccClockSettings>(STORED_CLOCK_NAME, IccVariableGuid).value_or(FACTORY_CLOCK);
}

EFI_STATUS StoreClock(const IccClockSettings& wanted) {
    LogBoard(u"me: clock %d Hz, spread %02X mode %d, flags %04X", wanted.RequestedFrequency, wanted.Spread,
             wanted.SpreadMode, wanted.Flags);
    IccClockSettings clock = wanted;
    clock.CurrentFrequency = wanted.RequestedFrequency;
    clock.MaximumFrequency = FACTORY_CLOCK.MaximumFrequency;
    return WriteVariable(STORED_CLOCK_NAME, IccVariableGuid, VARIABLE_NV_BS, BytesOf(clock));
}

EFI_STATUS EFIAPI Exchange(UINT32 /*device*/, void* bytes, UINT32 length, UINT32* /*answerLength*/,
                           UINT8 /*hostAddress*/, UINT8 clientAddress) {
    if (clientAddress != ICC_CLIENT_ADDRESS || length != sizeof(IccClockMessage)) {
        return EFI_UNSUPPORTED;
    }
    auto& message = *static_cast<IccClockMessage*>(bytes);
    if (message.Command == BoardNumber("me_refuses", 0)) {
        message.Status = 1;
    } else if (message.Command == ICC_READ_CLOCK) {
        message.Settings = StoredClock();
    } else {
        return message.Command == ICC_WRITE_CLOCK ? StoreClock(message.Settings) : EFI_UNSUPPORTED;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetStatus(UINT32* status) {
    *status = BoardNumber("me_status", 0);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetMode(UINT32* mode) {
    *mode = BoardNumber("me_mode", ME_MODE_NORMAL);
    return EFI_SUCCESS;
}

BOOLEAN IsAskedFor(std::string_view wish) {
    const std::string wishes = BoardText("remote").value_or("");
    return std::ranges::contains(Split(wishes, ','), wish) ? 1 : 0;
}

EFI_STATUS EFIAPI BootRemoteOption() {
    const UINT16 option = BoardNumber("remote_option", 0);
    LogBoard(u"me: remote boot of %04X", option);
    return WriteVariable(u"BootNext", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, BytesOf(option));
}

EFI_STATUS EFIAPI GetBootCondition(BootConditionQueryProtocol* /*self*/, const BootCondition** condition) {
    static BootCondition current{BOOT_CONDITION_REMOTE};
    current.Command = IsAskedFor("command") != 0 ? 1 : BOOT_COMMAND_NONE;
    *condition = &current;
    return EFI_SUCCESS;
}

constinit RemoteBootOptionsProtocol gRemoteOptions{
    .IsBootRedirected = []() EFIAPI { return IsAskedFor("boot"); },
    .WantsSetup = []() EFIAPI { return IsAskedFor("setup"); },
    .IsConsoleRedirected = []() EFIAPI { return IsAskedFor("console"); },
    .IsRemoteControlled = []() EFIAPI { return IsAskedFor("control"); },
    .Boot = BootRemoteOption,
};

struct MebxData {
    MebxDataProtocol Header{.TotalSize = sizeof(MebxData), .RecordCount = 1};
    EFI_HOB_GENERIC_HEADER Record{EFI_HOB_TYPE_GUID_EXTENSION, sizeof(MebxData) - sizeof(Header)};
    EFI_GUID Name = MebxRequestRecordGuid;
    UINT32 Reserved = 0;
    UINT32 Requests = 0;
};
constinit MebxData gMebxData;

// A real board would run MEBX, or call for assistance, here.
void EFIAPI ServeRequests(EFI_EVENT /*event*/, void* /*context*/) {
    if (const UINT32 requests = std::exchange(gMebxData.Requests, 0)) {
        LogBoard(u"me: requests %X", requests);
        Ignore(SignalEventGroup(MebxEventGroupGuid));
    }
}

EFI_STATUS SeedVariable(StringView name, const EFI_GUID& guid, UINTN size, SetupField<UINT8> field, UINT8 value) {
    auto bytes = TRY(Buffer<>::Allocate(size));
    field.Set(bytes, value);
    return VariableExists(name, guid) ? EFI_SUCCESS : WriteVariable(name, guid, VARIABLE_BS, bytes);
}

} // namespace

EFI_STATUS InstallManagementEngine() {
    static MeInterfaceProtocol engine{.Exchange = Exchange, .GetStatus = GetStatus, .GetMode = GetMode};
    EFI_HANDLE handle = nullptr;
    TRY(InstallProtocol(handle, engine));
    TRY(InstallProtocol(handle, IccServiceProtocolGuid, nullptr));
    const auto disabled = BoardText("me_disabled");
    if (disabled == "hob") {
        return AddGuidHob(MeDisabledHobGuid, {});
    }
    return disabled ? InstallProtocol(handle, MeDisabledProtocolGuid, nullptr) : EFI_SUCCESS;
}

EFI_STATUS InstallRemoteManagement() {
    if (BoardNumber("managed", 0) == 0) {
        return EFI_SUCCESS;
    }
    TRY(SeedVariable(ME_SETUP_NAME, MeSetupGuid, SETUP_VARIABLE_SIZE, ME_SETUP_FIRMWARE_KIND, ME_FIRMWARE_MANAGED));
    TRY(SeedVariable(MEBX_SETUP_NAME, MeBiosExtensionSetupGuid, MEBX_SETUP_SIZE, MEBX_SETUP_REMOTE_ASSISTANCE, 1));
    std::array<UINT8, ME_HOB_FEATURES.Offset + 1> features{};
    ME_HOB_FEATURES.Set(features, ME_FEATURE_REMOTE_ASSISTANCE);
    TRY(AddGuidHob(MeFeaturesHobGuid, features));

    static BootConditionQueryProtocol query{.GetCondition = GetBootCondition};
    static Event beforeBoot;
    beforeBoot = TRY(Event::OnProtocol(BootLaunchEventGuid, ServeRequests));
    gMebxData.Requests = BoardNumber("mebx_requests", 0);
    TRY(InstallOnNewHandle(gMebxData.Header));
    TRY(InstallOnNewHandle(query));
    return InstallOnNewHandle(gRemoteOptions);
}
