#include "platform/boot/fast_boot.h"

#include "platform/board/load_options.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "platform/boot/boot_targets.h"
#include "protocols/boot_flow.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

volatile bool gLastResortIsNext = false;

// Every disk with a default loader has an option, so of the launches without BootCurrent only the last one counts.
Result<DevicePath> PathToBoot() {
    if (gLastResortIsNext) {
        gLastResortIsNext = false;
        return BuiltInApplicationPath(LastResortFileGuid);
    }
    const auto number = TRY(ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE));
    DevicePath path = TRY(ReadOptionPath(number));
    if (!path.Last().FilePath() && !path.Last().As<FirmwareFileNode>()) {
        path.AppendFile(DEFAULT_LOADER);
    }
    return path;
}

// It knows no short forms. After a failure the next hand-shake boots in the usual way.
EFI_STATUS EFIAPI Boot() {
    const DevicePath path = TRY(PathToBoot());
    Trace("platform", "fast boot");
    EFI_HANDLE image = nullptr;
    TRY(gBS->LoadImage(true, gImageHandle, path.Raw(), nullptr, 0, &image));
    return gBS->StartImage(image, nullptr, nullptr);
}

BootLaunchProtocol gBootLaunch{Boot};

} // namespace

EFI_STATUS InstallFastBoot() {
    TRY(InstallOnNewHandle(gBootLaunch));
    TRY(Event::OnProtocol(DefaultBootEventGuid, SetFlagNotify, const_cast<bool*>(&gLastResortIsNext))).Release();
    if (BoardNumber("fast_boot", 0) == 0) {
        return EFI_SUCCESS;
    }
    return WriteVariable(u"BootFlow", BootFlowGuid, VARIABLE_BS, BytesOf(BOOT_FLOW_FIRST_OPTION_ONLY));
}
