// A loader that says at once that it runs, on QEMU's debug console, so that it can be timed on any firmware.

#include "tests/system/payloads/payload.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    for (const char character : std::string_view{"loader: started\n"}) {
        asm volatile("outb %0, $0xE9" : : "a"(character));
    }
    InitializeTables(imageHandle, systemTable);
    Linger();
}
