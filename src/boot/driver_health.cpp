#include "boot/driver_health.h"

#include "boot/health_reporter.h"
#include "core/device_names.h"
#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "forms/package_notify.h"
#include "forms/variable_cache.h"
#include "protocols/post_manager.h"
#include "strings/boot_devices.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/component_name.h"
#include "uefi/variable.h"
#include "ui/application.h"

namespace {

constexpr StringView CONTROLLER_COUNT = u"DrvHealthCtrlCnt";

// By EFI_DRIVER_HEALTH_STATUS.
constexpr StringView STATUS_TEXTS[] = {u"Healthy", u"Repair Required",    u"Configuration Required",
                                       u"Failed",  u"Reconnect Required", u"Reboot Required"};

struct DriverHealthRecord {
    HealthSubject Subject;
    EFI_DRIVER_HEALTH_STATUS Status;
};

// The driver that was chosen last, and its controllers.
HealthReporter gDriverHealth;
constinit std::vector<DriverHealthRecord> gDriverHealthList;

// Only the drivers whose protocol can be had are counted.
HealthReporter DriverAt(UINT16 index) {
    auto drivers = HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>();
    std::erase_if(drivers, [](EFI_HANDLE driver) { return !HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver); });
    return {index < drivers.size() ? drivers[index] : nullptr};
}

String WithStatus(const String& name, EFI_DRIVER_HEALTH_STATUS status) {
    return status < std::size(STATUS_TEXTS) ? Format(u"%s     %s", name, STATUS_TEXTS[status]) : name;
}

// In the driver's first language.
std::optional<String> AskName(EFI_HANDLE driver, HealthSubject subject) {
    auto* names = FindProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
    if (names == nullptr || names->SupportedLanguages == nullptr) {
        return std::nullopt;
    }
    const std::string_view languages = names->SupportedLanguages;
    const std::string language{languages.substr(0, languages.find(';'))};
    const CHAR16* name = nullptr;
    const EFI_STATUS status =
        subject.Controller == nullptr
            ? names->GetDriverName(names, language.c_str(), &name)
            : names->GetControllerName(names, subject.Controller, subject.Child, language.c_str(), &name);
    return IsError(status) || name == nullptr ? std::nullopt : std::optional<String>{name};
}

UINTN NumberOf(EFI_HANDLE handle) {
    return reinterpret_cast<UINTN>(handle);
}

String DriverName(EFI_HANDLE driver) {
    if (auto name = AskName(driver, {})) {
        return std::move(*name);
    }
    const auto path = DevicePath::OfHandle(driver);
    return path ? DevicePathToText(*path) : Format(u"Driver At Handle %x", NumberOf(driver));
}

bool AddDriverHealthRecord(HealthSubject subject) {
    const auto status = gDriverHealth.Status(subject);
    if (status) {
        gDriverHealthList.push_back({subject, *status});
    }
    return status.has_value();
}

void CollectDriverHealthControllers() {
    const auto handles = EveryHandle();
    for (EFI_HANDLE controller : handles) {
        if (AddDriverHealthRecord({controller})) {
            for (EFI_HANDLE child : handles) {
                AddDriverHealthRecord({controller, child});
            }
        }
    }
}

// True for the first button. Only ProcessDriverHealthController leads here, and it has found the post manager.
bool ShowBox(const String& text, MessageBoxType type) {
    const auto* postManager = FindOnce<PostManagerProtocol>();
    UINT8 button = UINT8_MAX;
    return !IsError(postManager->ShowMessageBox(OwnText(STR_DRIVER_HEALTH).c_str(), text.c_str(), type, &button)) &&
           button == 0;
}

void ShowDriverHealthMessages(const HealthReport& report) {
    if (!report.Messages.empty()) {
        ShowBox(report.Messages, MSGBOX_TYPE_OK);
    }
}

bool OpenDriverForm(EFI_HII_HANDLE form, UINT16 fromPage) {
    // The driver may have published it only now.
    FinishFormSetChange();
    const auto page = std::ranges::find(Forms().Pages, form, &PageRecord::HiiHandle);
    if (page == Forms().Pages.end()) {
        return false;
    }
    page->Flags &= ~PAGE_FLAG_NOT_START;
    page->ParentPage = fromPage;
    if (gApplication != nullptr) {
        gApplication->GoToPage(page->PageNumber);
    }
    return true;
}

// For the statuses that need no confirmation. True if the driver's form was opened.
bool Examine(const DriverHealthRecord& record, UINT16 fromPage) {
    const bool needsRepair = record.Status == EfiDriverHealthStatusRepairRequired;
    if (needsRepair && IsError(gDriverHealth.Repair(record.Subject))) {
        return false;
    }
    const auto report = gDriverHealth.Report(record.Subject);
    if (!report) {
        return false;
    }
    const bool wasUnconfigured = record.Status == EfiDriverHealthStatusConfigurationRequired;
    const bool configure =
        report->Form != nullptr &&
        (wasUnconfigured || (needsRepair && report->Status == EfiDriverHealthStatusConfigurationRequired));
    if (configure || !wasUnconfigured) {
        ShowDriverHealthMessages(*report);
    }
    return configure && OpenDriverForm(report->Form, fromPage);
}

void OfferReconnection(EFI_HANDLE controller) {
    if (ShowBox(OwnText(STR_CONFIRM_RECONNECT), MSGBOX_TYPE_OK_CANCEL)) {
        Ignore(gBS->DisconnectController(controller, nullptr, nullptr));
        Ignore(gBS->ConnectController(controller, nullptr, nullptr, true));
    }
}

void OfferReboot() {
    if (!ShowBox(OwnText(STR_CONFIRM_REBOOT), MSGBOX_TYPE_OK_CANCEL)) {
        return;
    }
    for (const DriverHealthRecord& record : std::exchange(gDriverHealthList, {})) {
        if (record.Status == EfiDriverHealthStatusRepairRequired) {
            Ignore(gDriverHealth.Repair(record.Subject));
        }
    }
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

} // namespace

std::optional<String> GetDriverHealthItemText(UINT16 driverIndex) {
    const HealthReporter driver = DriverAt(driverIndex);
    if (driver.Handle == nullptr) {
        return std::nullopt;
    }
    const auto status = driver.Status({});
    const String name = DriverName(driver.Handle);
    return status ? WithStatus(name, *status) : name;
}

void RefreshDriverHealthControllers(UINT16 driverIndex) {
    gDriverHealth = DriverAt(driverIndex);
    gDriverHealthList.clear();
    CollectDriverHealthControllers();
    Ignore(
        WriteVariable(CONTROLLER_COUNT, DrvHealthCtrlCntGuid, VARIABLE_BS, BytesOf(UINT64{gDriverHealthList.size()})));
    for (UINT32 index = 0; const VariableRecord* variable = GetVariableRecord(index); ++index) {
        if (variable->Name == CONTROLLER_COUNT && variable->VendorGuid == DrvHealthCtrlCntGuid) {
            RefreshVariableCacheEntry(index);
        }
    }
}

std::optional<String> GetDriverHealthControllerText(UINT16 index) {
    if (index >= gDriverHealthList.size()) {
        return std::nullopt;
    }
    const HealthSubject subject = gDriverHealthList[index].Subject;
    const auto status = gDriverHealth.Status(subject);
    if (!status) {
        return std::nullopt;
    }
    gDriverHealthList[index].Status = *status;
    const String byHandles = Format(u"Controller %x Child %x", NumberOf(subject.Controller), NumberOf(subject.Child));
    return WithStatus(AskName(gDriverHealth.Handle, subject).value_or(byHandles), *status);
}

bool ProcessDriverHealthController(UINT16 fromPage, UINT16 index) {
    if (!LocateOnce<PostManagerProtocol>() || index >= gDriverHealthList.size()) {
        return false;
    }
    if (gApplication != nullptr) {
        gApplication->RequestRedraw();
    }
    const DriverHealthRecord record = gDriverHealthList[index];
    if (record.Status == EfiDriverHealthStatusReconnectRequired) {
        OfferReconnection(record.Subject.Controller);
    } else if (record.Status == EfiDriverHealthStatusRebootRequired) {
        OfferReboot();
    } else if (record.Status < std::size(STATUS_TEXTS)) {
        return Examine(record, fromPage);
    }
    return false;
}
