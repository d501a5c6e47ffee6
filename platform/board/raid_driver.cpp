#include "platform/board/raid_driver.h"

#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "platform/forms/formset_driver.h"
#include "raid_form.h"
#include "strings/platform/raid.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/component_name.h"
#include "uefi/standard_protocols/driver_health.h"
#include "uefi/standard_protocols/hii_database.h"

namespace {

// Marks the handles of the controller and of its volume.
constexpr EFI_GUID RAID_DEVICE_GUID = "27F9B4D0-E163-4C5A-B8A2-90D7E5C3416F"_guid;

EFI_HANDLE gController;
EFI_HANDLE gVolume;
EFI_HII_HANDLE gMessages;

EFI_DRIVER_HEALTH_STATUS VolumeStatus() {
    return static_cast<EFI_DRIVER_HEALTH_STATUS>(BoardNumber("health", EfiDriverHealthStatusHealthy));
}

class RaidForm final : public FormSetDriver {
    Result<EFI_BROWSER_ACTION_REQUEST> Callback(const Request& request) override {
        if (request.Action == EFI_BROWSER_ACTION_CHANGED && request.Question == QUESTION_IMPORT_VOLUME) {
            LogBoard(u"RAID volume imported");
            ApplyBoardSettings("health=0");
        }
        return EFI_BROWSER_ACTION_REQUEST_NONE;
    }
};

// It is published only when it is needed.
EFI_HII_HANDLE ConfigurationForm() {
    static RaidForm form;
    if (form.HiiHandle() == nullptr) {
        Ignore(form.Publish(FORM_PACKAGE_LIST));
    }
    return form.HiiHandle();
}

EFI_DRIVER_HEALTH_HII_MESSAGE* MessageList(EFI_STRING_ID text) {
    const EFI_DRIVER_HEALTH_HII_MESSAGE list[] = {{gMessages, text}, {}};
    auto copy = Buffer<EFI_DRIVER_HEALTH_HII_MESSAGE>::CopyOf(list);
    return copy ? copy->Release() : nullptr;
}

bool IsOwn(EFI_HANDLE controller, EFI_HANDLE child) {
    return controller == gController && (child == nullptr || child == gVolume);
}

EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL* /*self*/, EFI_HANDLE controller, EFI_HANDLE child,
                                  EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                  EFI_HII_HANDLE* form) {
    if (controller == nullptr) {
        *status =
            VolumeStatus() == EfiDriverHealthStatusHealthy ? EfiDriverHealthStatusHealthy : EfiDriverHealthStatusFailed;
        return EFI_SUCCESS;
    }
    if (!IsOwn(controller, child)) {
        return EFI_UNSUPPORTED;
    }
    *status = child != nullptr ? VolumeStatus() : EfiDriverHealthStatusHealthy;
    if (messages != nullptr) {
        *messages = MessageList(*status == EfiDriverHealthStatusHealthy ? STR_RAID_IN_ORDER : STR_RAID_NEEDS_ATTENTION);
    }
    if (form != nullptr) {
        *form = *status == EfiDriverHealthStatusConfigurationRequired ? ConfigurationForm() : nullptr;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL* /*self*/, EFI_HANDLE controller, EFI_HANDLE child,
                         EFI_DRIVER_HEALTH_REPAIR_NOTIFY /*notify*/) {
    if (!IsOwn(controller, child)) {
        return EFI_UNSUPPORTED;
    }
    LogBoard(u"RAID volume repaired");
    ApplyBoardSettings("health=" + BoardText("health_after_repair").value_or("0"));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL* /*self*/, const CHAR8* /*language*/,
                                const CHAR16** name) {
    *name = u"Simulated RAID Driver";
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL* /*self*/, EFI_HANDLE controller, EFI_HANDLE child,
                                    const CHAR8* /*language*/, const CHAR16** name) {
    *name = child != nullptr ? u"RAID Volume" : u"RAID Controller";
    return IsOwn(controller, child) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_DRIVER_HEALTH_PROTOCOL gHealth{GetHealthStatus, Repair};
EFI_COMPONENT_NAME2_PROTOCOL gNames{GetDriverName, GetControllerName, "en-US"};

} // namespace

EFI_STATUS InstallRaidDriver() {
    auto* database = TRY(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>());
    TRY(database->NewPackageList(database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(RAID_PACKAGE_LIST),
                                 nullptr, &gMessages));
    TRY(InstallProtocol(gController, RAID_DEVICE_GUID, nullptr));
    TRY(InstallProtocol(gVolume, RAID_DEVICE_GUID, nullptr));
    EFI_HANDLE driver = nullptr;
    TRY(InstallProtocol(driver, gNames));
    return InstallProtocol(driver, gHealth);
}
