// The registers of the board's hardware monitor, which sits behind an index port and a data port.
#pragma once

#include "uefi/types.h"

constexpr UINT16 MONITOR_INDEX_PORT = 0x295;
constexpr UINT16 MONITOR_DATA_PORT = 0x296;

// In every bank. Its low four bits select the bank; the others are not the driver's to change.
constexpr UINT8 MONITOR_BANK_SELECT = 0x4E;
constexpr UINT8 MONITOR_BANK_MASK = 0x0F;

struct MonitorRegister {
    UINT8 Bank;
    UINT8 Index;

    // The second register of a pair.
    constexpr MonitorRegister Next() const { return {Bank, static_cast<UINT8>(Index + 1)}; }
    friend constexpr bool operator==(MonitorRegister, MonitorRegister) = default;
};

constexpr MonitorRegister MONITOR_BOARD_TEMPERATURE{0, 0x27}; // signed degrees
constexpr MonitorRegister MONITOR_CPU_TEMPERATURE{1, 0x50};   // signed degrees; bit 7 of the next adds a half
constexpr MonitorRegister MONITOR_CPU_VOLTAGE{4, 0x80};
constexpr MonitorRegister MONITOR_CPU_TEMPERATURE_LIMIT{7, 0x09}; // degrees
constexpr UINT16 MONITOR_MILLIVOLTS_PER_COUNT = 16;

// Channels 0 to 5: the high byte of the revolutions per minute; the next register holds the low byte.
constexpr UINT8 MONITOR_FAN_CHANNELS = 6;
constexpr MonitorRegister MonitorFanSpeed(UINT8 channel) {
    return {4, static_cast<UINT8>(0xC0 + 2 * ((channel + 1) % MONITOR_FAN_CHANNELS))};
}
