/*
 * Lets GoogleTest print a status or a GUID as readable text when a comparison fails.
 */
#include "tests/host/support/firmware_test.h"

#include "uefi/format.h"
#include "uefi/text.h"

void PrintTo(EFI_STATUS status, std::ostream* stream) {
    *stream << ToUtf8(Format(u"%r", status));
}

void PrintTo(const EFI_GUID& guid, std::ostream* stream) {
    *stream << ToUtf8(Format(u"%g", guid));
}
