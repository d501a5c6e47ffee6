/*
 * Gives the driver its surroundings and calls its entry point. The strings go on the image handle
 * as a package list, where a driver looks for its HII resources, and the setup data goes into the
 * driver's file.
 */
#include "tests/host/support/driver_test.h"

#include "driver/start_driver.h"
#include "forms/setup_data.h"

#include <fstream>
#include <iterator>

namespace host {

ByteVector ReadGeneratedFile(const std::string& name) {
    std::ifstream file{GENERATED_DIR "/" + name, std::ios::binary};
    if (!file) {
        Fatal("the build has not generated " + name);
    }
    return {std::istreambuf_iterator<char>{file}, {}};
}

DriverTest::DriverTest() {
    Machine.Handles.Install(EFI_HII_PACKAGE_LIST_PROTOCOL::Guid, StringResource.data(), gImageHandle);
}

EFI_STATUS DriverTest::Start() {
    // Clears the file first, so that it holds only the section added here.
    Machine.Volume.RemoveFile(Firmware::DRIVER_FILE);
    if (!SetupDataSection.empty()) {
        Machine.Volume.AddSubtypeSection(Firmware::DRIVER_FILE, SetupDataSectionGuid, SetupDataSection);
    }
    return _ModuleEntryPoint(gImageHandle, &Machine.SystemTable);
}

} // namespace host
