#include "platform/board/chipset.h"

#include "platform/board/indexed_chip.h"
#include "platform/board/register_file.h"
#include "platform/board/settings.h"
#include "protocols/cpu_info.h"
#include "uefi/copy_bytes.h"
#include "uefi/protocol.h"

namespace {

constexpr UINT32 FIRST_BRAND_LEAF = 0x80000002;
constexpr UINT64 MSR_FLEX_RATIO = 0x194;
constexpr UINT64 MSR_TEMPERATURE_TARGET = 0x1A2;

constexpr UINT16 UPPER_CMOS_PORT = 0x72;
constexpr UINT64 POWER_CONTROLLER_REGISTERS = 0xFE000000;
constexpr UINT64 SPI_CONTROLLER_REGISTERS = 0xFE010000;
constexpr UINT64 CONTROLLER_REGISTERS_SIZE = 0x1000;
constexpr UINT64 PCI_SPACE_SIZE = PciAddress(255, 31, 7, 0xFFF) + 1;
constexpr UINT64 PCI_FUNCTION_SIZE = PciAddress(0, 0, 1);

std::optional<CpuidResult> BrandLeaf(UINT32 leaf, UINT32 /*subleaf*/) {
    std::array<CpuidResult, 3> leaves{};
    auto* cpu = FindProtocol<CpuInfoProtocol>();
    const CpuInfo* info = nullptr;
    if (leaf - FIRST_BRAND_LEAF >= leaves.size() || cpu == nullptr || IsError(cpu->GetInfo(cpu, 0, &info))) {
        return std::nullopt;
    }
    CopyWhatFits(ElementBytes(std::string_view{info->BrandString}), MutableBytesOf(leaves));
    return leaves[leaf - FIRST_BRAND_LEAF];
}

constinit RegisterFile gPciFunctions;

void SetPciRegister(UINT64 address, UINT32 value) {
    gPciFunctions.Write(HardwareSpace::PciConfig, address, sizeof(value), value);
}

void AddPciFunction(UINT64 address, UINT16 classCode) {
    constexpr UINT32 EMULATED_DEVICE_ID = 0x00011234;
    AttachChip(gPciFunctions, HardwareSpace::PciConfig, address, PCI_FUNCTION_SIZE);
    SetPciRegister(address + PCI_IDS, EMULATED_DEVICE_ID);
    SetPciRegister(address + PCI_REVISION_AND_CLASS, UINT32{classCode} << 16);
}

void AddController(UINT64 address, UINT16 classCode, UINT16 baseRegister, UINT64 base) {
    static RegisterFile registers;
    AddPciFunction(address, classCode);
    SetPciRegister(address + baseRegister, base);
    AttachChip(registers, HardwareSpace::Memory, base, CONTROLLER_REGISTERS_SIZE);
}

} // namespace

EFI_STATUS InstallProcessor() {
    static RegisterFile registers;
    const auto add = [](UINT64 index, UINT64 value) {
        AttachChip(registers, HardwareSpace::Msr, index, 1);
        registers.Write(HardwareSpace::Msr, index, sizeof(value), value);
    };
    add(MSR_FLEX_RATIO, BoardNumber("overclocking_bins", 0) << 17);
    add(MSR_TEMPERATURE_TARGET, BoardNumber("temperature_target", 100) << 16);
    AttachCpuid(BrandLeaf);
    return EFI_SUCCESS;
}

EFI_STATUS InstallChipset() {
    static IndexedChip upperCmos;
    upperCmos.Attach(UPPER_CMOS_PORT);

    static RegisterFile absentFunctions{0xFF};
    AttachChip(absentFunctions, HardwareSpace::PciConfig, 0, PCI_SPACE_SIZE);
    AddPciFunction(PciAddress(0, 0, 0), 0x0600);
    AddController(PciAddress(0, 0x1F, 2), 0x0580, 0x48, POWER_CONTROLLER_REGISTERS);
    AddController(PciAddress(0, 0x1F, 5), 0x0C80, 0x10, SPI_CONTROLLER_REGISTERS);
    if (const UINT8 bus = BoardNumber("display_adapter", 1)) {
        AddPciFunction(PciAddress(bus, 0, 0), 0x0300);
    }
    return EFI_SUCCESS;
}
