// The base of a fixture that runs the whole driver, with the strings and the setup data that the build generated.
#pragma once

#include "tests/host/support/firmware_test.h"

namespace host {

// `name` is relative to the build's folder of generated files.
ByteVector ReadGeneratedFile(const std::string& name);

class DriverTest : public FirmwareTest {
public:
    DriverTest();

    // Runs the entry point. A test may change SetupDataSection first; an empty one is left out of the driver's file.
    EFI_STATUS Start();

    ByteVector SetupDataSection = ReadGeneratedFile("setup_data.bin");

private:
    ByteVector StringResource = ReadGeneratedFile("driver_strings.hii");
};

} // namespace host
