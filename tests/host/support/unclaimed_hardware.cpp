/*
 * Replaces the board's hardware protocol with one that asks the board first, and itself answers
 * what the board reports as unsupported. Such reads and writes share Registers, so a value written
 * there can be read back.
 */
#include "tests/host/support/unclaimed_hardware.h"

#include "tests/host/firmware/firmware.h"

namespace host {
namespace {

constexpr UINT64 RESET_CONTROL_PORT = 0xCF9;
constexpr UINT64 RESET_PROCESSOR = 0x04;

} // namespace

UnclaimedHardware::UnclaimedHardware()
    : Board{Firmware::Current().Handles.Find<HardwareAccessProtocol>()},
      Protocol{this,
               {.Read = Bind<&UnclaimedHardware::Read>::Call,
                .Write = Bind<&UnclaimedHardware::Write>::Call,
                .Cpuid = Bind<&UnclaimedHardware::Cpuid>::Call}} {
    // Board was looked up in the initialiser list, before this removal; after the installation a
    // lookup would find Protocol instead.
    Firmware::Current().Handles.Remove(HardwareAccessProtocol::Guid);
    Firmware::Current().Handles.Install(Protocol);
}

EFI_STATUS UnclaimedHardware::Read(HardwareSpace space, UINT64 address, UINTN size, UINT64* value) {
    // Reading an address that was never written adds a zero entry for it to Registers.
    if (Board == nullptr || Board->Read(Board, space, address, size, value) == EFI_UNSUPPORTED) {
        *value = Registers[{space, address}];
    }
    return EFI_SUCCESS;
}

EFI_STATUS UnclaimedHardware::Write(HardwareSpace space, UINT64 address, UINTN size, UINT64 value) {
    if (Board == nullptr || Board->Write(Board, space, address, size, value) == EFI_UNSUPPORTED) {
        Registers[{space, address}] = value;
        // Reached only for a write that the board did not take. A value of 0x02 is just stored,
        // while 0x06 has the 0x04 bit and also stops the processor with a reset.
        if (space == HardwareSpace::Port && address == RESET_CONTROL_PORT && (value & RESET_PROCESSOR) != 0) {
            Firmware::Current().Cpu.Stop(RunState::Reset);
        }
    }
    return EFI_SUCCESS;
}

// The host's processor is different from run to run, so it is not asked.
EFI_STATUS UnclaimedHardware::Cpuid(UINT32 leaf, UINT32 subleaf, CpuidResult* result) {
    if (Board == nullptr || Board->Cpuid(Board, leaf, subleaf, result) == EFI_UNSUPPORTED) {
        *result = {};
    }
    return EFI_SUCCESS;
}

} // namespace host
