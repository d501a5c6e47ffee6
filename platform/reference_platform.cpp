// The entry point of the reference platform: the least board on which all of the setup driver runs in QEMU.

#include "platform/board/board.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "platform/boot/boot_stage.h"
#include "platform/boot/languages.h"
#include "platform/emulator/config_file.h"
#include "platform/emulator/diagnostics.h"
#include "platform/emulator/service_port.h"
#include "uefi/tables.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    if (const auto settings = ReadConfigFile("opt/tavrik/settings")) {
        ApplyBoardSettings(std::string{settings->begin(), settings->end()});
    }
    if (BoardNumber("trace", 0) != 0) {
        Ignore(StartDiagnostics());
        Ignore(StartServicePort());
    }
    Trace("platform", "power-on");

    // A full variable store must not keep the machine from booting.
    Ignore(PublishLanguages());
    InstallBoard();
    return InstallBootStage();
}
