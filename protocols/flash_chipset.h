// The chipset around the flash part, as the firmware update drives it: what it keeps quiet while the part is written,
// how it resets the machine and the Management Engine, and where it reads the engine's state. A board with another
// chipset changes these.
#pragma once

#include "protocols/hardware_access.h"

// ACPI power management, in I/O space.
constexpr UINT16 PM1_STATUS_PORT = 0x1800;
constexpr UINT16 PM1_ENABLE_PORT = 0x1802;
constexpr UINT16 PM1_POWER_BUTTON_AND_GLOBAL_LOCK = 0x0120;
constexpr UINT16 PM_TIMER_PORT = 0x1808;
constexpr UINT32 PM_TIMER_MASK = 0xFFFFFF;
constexpr UINT32 PM_TIMER_TICKS_IN_4_MS = 14320;
constexpr UINT16 SMI_ENABLE_PORT = 0x1830;

// The keyboard controller, and the interrupt controller's mask of its interrupt.
constexpr UINT16 KEYBOARD_DATA_PORT = 0x60;
constexpr UINT16 KEYBOARD_COMMAND_PORT = 0x64;
constexpr UINT8 NO_KEYBOARD_CONTROLLER = 0xFF;
constexpr UINT8 DISABLE_KEYBOARD = 0xAD;
constexpr UINT8 ENABLE_KEYBOARD = 0xAE;
constexpr UINT16 INTERRUPT_MASK_PORT = 0x21;
constexpr UINT8 KEYBOARD_INTERRUPT = 0x02;

// A full reset, which the power management controller's register makes a global one, with the engine's.
constexpr UINT16 RESET_CONTROL_PORT = 0xCF9;
constexpr UINT8 FULL_RESET = 0x0E;
constexpr UINT64 PMC_RESET_MODE_REGISTER = PciAddress(0, 31, 2, 0xAC);
constexpr UINT32 RESET_IS_GLOBAL = 1U << 20;

// The pad that lets the engine's region be written from the next global reset on, in memory space.
constexpr UINT64 FLASH_PAD_REGISTER = 0xFDAE0820;
constexpr UINT32 PAD_RESET_SOURCE = 3U << 30;
constexpr UINT32 PAD_INPUT_OFF = 1U << 9;
constexpr UINT32 PAD_OUTPUT_OFF = 1U << 8;
constexpr UINT32 PAD_LEVEL = 1U << 0;

// The engine's interface: its mode in the low half of the one, an error in the high half of the other.
constexpr UINT64 ME_ERROR_STATUS_REGISTER = PciAddress(0, 22, 0, 0x41);
constexpr UINT64 ME_MODE_STATUS_REGISTER = PciAddress(0, 22, 0, 0x42);
constexpr UINT8 ME_ERROR_STATUS_BITS = 0xF0;
constexpr UINT8 ME_MODE_STATUS_BITS = 0x0F;
