// What the demonstration disk boots, in place of an operating system.

#include "uefi/format.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

constexpr UINT64 EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 1;

// Blocks until the console signals a key, then fetches it. A key that has no character, such as an
// arrow, yields 0, and a console error goes back to the caller.
Result<CHAR16> WaitForCharacter() {
    UINTN index = 0;
    EFI_INPUT_KEY key{};
    TRY(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index));
    TRY(gST->ConIn->ReadKeyStroke(gST->ConIn, &key));
    return key.UnicodeChar;
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    // The firmware arms a five-minute watchdog before it starts a boot option; left running, it
    // would reset the machine while the menu waits.
    Ignore(gBS->SetWatchdogTimer(0, 0, 0, nullptr));
    const String page = Format(u"\r\n  The firmware has started the demonstration disk as Boot%04X.\r\n\r\n"
                               u"    S  restart into setup\r\n    R  restart\r\n    O  switch off\r\n",
                               ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE).value_or(0));
    Ignore(gST->ConOut->ClearScreen(gST->ConOut));
    Ignore(gST->ConOut->OutputString(gST->ConOut, page.c_str()));

    for (;;) {
        // A failed read becomes CHAR_NULL, which matches no choice, so the loop merely waits
        // again.
        const CHAR16 choice = ToUpper(WaitForCharacter().value_or(CHAR_NULL));
        if (choice == u'S') {
            // This has to be stored before the reset, since the firmware looks at it during the
            // next boot.
            Ignore(WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT,
                                 BytesOf(EFI_OS_INDICATIONS_BOOT_TO_FW_UI)));
        }
        if (choice == u'S' || choice == u'R' || choice == u'O') {
            gRT->ResetSystem(choice == u'O' ? EfiResetShutdown : EfiResetCold, EFI_SUCCESS, 0, nullptr);
        }
    }
}
