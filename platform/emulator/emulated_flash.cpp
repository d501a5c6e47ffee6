#include "platform/emulator/emulated_flash.h"

#include "platform/board/flash/flash_part.h"
#include "protocols/flash_utility.h"
#include "protocols/hardware_access.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/pci_io.h"

#include <algorithm>

namespace {

constexpr UINT32 SHARED_MEMORY_DEVICE_ID = 0x11101AF4;
constexpr UINT16 PCI_MEMORY_ENABLE = 0x0002;
constexpr UINT32 SHARED_MEMORY_BAR = 0x18;
constexpr UINT64 BAR_ADDRESS_MASK = ~UINT64{0xF};

// builder/rom.py holds the firmware image to this size.
constexpr UINTN FIRMWARE_SIZE = 0x37C000;

// The commands of a parallel flash device.
enum FlashCommand : UINT8 { ERASE_BLOCK = 0x20, CONFIRM = 0xD0, WRITE_BUFFER = 0xE8, READ_ARRAY = 0xFF };
constexpr UINTN WRITE_BUFFER_SIZE = 256;
constexpr UINT8 ERASED = 0xFF;

bool Holds(const volatile UINT8* flash, Bytes data) {
    return std::equal(data.begin(), data.end(), flash);
}

void ProgramBuffer(volatile UINT8* flash, Bytes data) {
    *flash = WRITE_BUFFER;
    *flash = data.size() - 1;
    for (UINTN index = 0; index < data.size(); ++index) {
        flash[index] = data[index];
    }
    *flash = CONFIRM;
}

EFI_STATUS ProgramBlock(volatile UINT8* flash, Bytes block) {
    if (Holds(flash, block)) {
        return EFI_SUCCESS;
    }
    *flash = ERASE_BLOCK;
    *flash = CONFIRM;
    for (UINTN offset = 0; offset < block.size(); offset += WRITE_BUFFER_SIZE) {
        const Bytes data = block.subspan(offset, WRITE_BUFFER_SIZE);
        if (std::ranges::any_of(data, [](UINT8 byte) { return byte != ERASED; })) {
            ProgramBuffer(flash + offset, data);
        }
    }
    *flash = READ_ARRAY;
    return Holds(flash, block) ? EFI_SUCCESS : EFI_DEVICE_ERROR;
}

class EmulatedFlash final : public FlashPart {
public:
    EFI_STATUS WriteBlock(UINTN offset, Bytes block) override {
        std::ranges::copy(block, File.subspan(offset, block.size()).begin());
        const bool isFirmware = offset >= ROM_IMAGE_SIZE - FIRMWARE_SIZE;
        return isFirmware ? ProgramBlock(reinterpret_cast<volatile UINT8*>(FLASH_BASE + offset), block) : EFI_SUCCESS;
    }

    MutableBytes File;
};

template <typename Register>
Result<Register> ReadConfiguration(EFI_PCI_IO_PROTOCOL& device, UINT32 offset) {
    Register value{};
    TRY(device.Pci.Read(&device, EfiPciIoWidthUint8, offset, sizeof(value), &value));
    return value;
}

Result<MutableBytes> MapSharedMemory(EFI_PCI_IO_PROTOCOL& device) {
    if (TRY(ReadConfiguration<UINT32>(device, PCI_IDS)) != SHARED_MEMORY_DEVICE_ID) {
        return EFI_UNSUPPORTED;
    }
    const UINT64 address = TRY(ReadConfiguration<UINT64>(device, SHARED_MEMORY_BAR)) & BAR_ADDRESS_MASK;
    TRY(device.Pci.Write(&device, EfiPciIoWidthUint16, PCI_COMMAND, 1, &PCI_MEMORY_ENABLE));
    return MutableBytes{reinterpret_cast<UINT8*>(address), ROM_IMAGE_SIZE};
}

} // namespace

void AttachEmulatedFlash() {
    static EmulatedFlash flash;
    for (EFI_HANDLE handle : HandlesWith<EFI_PCI_IO_PROTOCOL>()) {
        auto* device = FindProtocol<EFI_PCI_IO_PROTOCOL>(handle);
        if (device == nullptr) {
            continue;
        }
        if (const auto memory = MapSharedMemory(*device)) {
            flash.File = *memory;
            gFlashPart = &flash;
        }
    }
}
