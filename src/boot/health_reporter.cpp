#include "boot/health_reporter.h"

#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "forms/form_records.h"
#include "uefi/openings.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/form_browser.h"

namespace {

constexpr UINTN MAX_MESSAGES = 15;

template <typename Call>
EFI_STATUS CallDriver(EFI_HANDLE driver, Call call) {
    auto* health = TRY(HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver));
    const BrowserDataAccess access;
    const CallbackContext context{nullptr, NO_VARIABLE};
    return call(health);
}

String JoinMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* message) {
    String joined;
    for (UINTN count = 0; message != nullptr && message->HiiHandle != nullptr && count < MAX_MESSAGES; ++message) {
        if (const auto text = GetHiiString(message->HiiHandle, message->StringId)) {
            joined += *text + u'\n';
            ++count;
        }
    }
    return joined;
}

// Whether the users of the handle's protocols, or the users of theirs, include `target`.
bool IsChildOfController(EFI_HANDLE handle, EFI_HANDLE target) {
    std::vector<EFI_HANDLE> reached{handle};
    for (UINTN next = 0; next < reached.size(); ++next) {
        for (const Opening& opening :
             OpeningsOf(reached[next], EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER)) {
            if (opening.AgentHandle == target || opening.ControllerHandle == target) {
                return true;
            }
            if (!std::ranges::contains(reached, opening.AgentHandle)) {
                reached.push_back(opening.AgentHandle);
            }
        }
    }
    return false;
}

Result<HealthReporter> FindManagingDriverHealth(EFI_HANDLE device) {
    const auto managers = OpeningsOf(device, EFI_OPEN_PROTOCOL_BY_DRIVER);
    for (EFI_HANDLE driver : HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>()) {
        if (std::ranges::contains(managers, driver, &Opening::AgentHandle) || IsChildOfController(driver, device)) {
            return HealthReporter{HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(device) ? device : driver};
        }
    }
    return EFI_UNSUPPORTED;
}

} // namespace

Result<EFI_DRIVER_HEALTH_STATUS> HealthReporter::Status(HealthSubject subject) const {
    EFI_DRIVER_HEALTH_STATUS status = EfiDriverHealthStatusFailed;
    TRY(CallDriver(Handle, [&](EFI_DRIVER_HEALTH_PROTOCOL* health) {
        return health->GetHealthStatus(health, subject.Controller, subject.Child, &status, nullptr, nullptr);
    }));
    return status;
}

Result<HealthReport> HealthReporter::Report(HealthSubject subject) const {
    HealthReport report;
    EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
    TRY(CallDriver(Handle, [&](EFI_DRIVER_HEALTH_PROTOCOL* health) {
        return health->GetHealthStatus(health, subject.Controller, subject.Child, &report.Status, &messages,
                                       &report.Form);
    }));
    report.Messages = JoinMessages(PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE>{messages}.get());
    return report;
}

EFI_STATUS HealthReporter::Repair(HealthSubject subject) const {
    return CallDriver(Handle, [&](EFI_DRIVER_HEALTH_PROTOCOL* health) {
        return health->Repair(health, subject.Controller, subject.Child, nullptr);
    });
}

EFI_STATUS RepairController(const DevicePath& path) {
    const HealthSubject device{TRY(LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::Guid, path)).Handle};
    const HealthReporter driver = TRY(FindManagingDriverHealth(device.Controller));
    const EFI_DRIVER_HEALTH_STATUS before = TRY(driver.Status(device));
    TRY(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>());
    if (before == EfiDriverHealthStatusRepairRequired && IsError(driver.Repair(device))) {
        return EFI_UNSUPPORTED;
    }
    const auto after = driver.Status(device);
    return after && *after == EfiDriverHealthStatusHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
