#include "platform/board/flash/power_management.h"

#include "platform/board/register_file.h"
#include "platform/board/settings.h"

namespace {

constexpr UINT64 ACPI_PORTS = 0x1800;
constexpr UINT64 ACPI_PORT_COUNT = 0x40;
constexpr UINT64 ACPI_TIMER = 0x1808;
constexpr UINT64 FLASH_PAD = 0xFDAE0820;
constexpr UINT64 ME_STATUS = PciAddress(0, 22, 0, 0x40);
constexpr UINT32 ME_MODE_SECURITY_OVERRIDE = 4 << 16;

// It advances when it is read, which is all that a wait needs.
class AcpiTimer final : public SimulatedChip {
public:
    UINT64 Read(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/) override {
        Ticks += 1000;
        return Ticks & 0xFFFFFF;
    }
    void Write(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/, UINT64 /*value*/) override {}

private:
    UINT32 Ticks = 0;
};

} // namespace

EFI_STATUS InstallPowerManagement() {
    static AcpiTimer timer;
    static RegisterFile registers;
    AttachChip(timer, HardwareSpace::Port, ACPI_TIMER, sizeof(UINT32));
    AttachChip(registers, HardwareSpace::Port, ACPI_PORTS, ACPI_PORT_COUNT);
    AttachChip(registers, HardwareSpace::Memory, FLASH_PAD, sizeof(UINT32));
    AttachChip(registers, HardwareSpace::PciConfig, ME_STATUS, sizeof(UINT32));
    registers.Write(HardwareSpace::PciConfig, ME_STATUS, sizeof(UINT32),
                    BoardNumber("me_flash_mode", 1) != 0 ? ME_MODE_SECURITY_OVERRIDE : 0);
    return EFI_SUCCESS;
}
