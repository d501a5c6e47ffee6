// The base of every fixture whose code calls the firmware.
#pragma once

#include "tests/host/firmware/firmware.h"

#include <gtest/gtest.h>

void PrintTo(EFI_STATUS status, std::ostream* stream);
void PrintTo(const EFI_GUID& guid, std::ostream* stream);

namespace host {

class FirmwareTest : public testing::Test {
public:
    // It is never destroyed: what the driver leaves with the firmware, a protocol or an event's context, is no leak.
    Firmware& Machine = *new Firmware;
};

} // namespace host
