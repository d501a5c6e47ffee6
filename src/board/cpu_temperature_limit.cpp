#include "board/cpu_temperature_limit.h"

#include "board/cpu_brand.h"
#include "core/board_info.h"
#include "core/hardware.h"
#include "core/hardware_monitor.h"

namespace {

constexpr Msr TEMPERATURE_TARGET{0x1A2};

constexpr std::string_view HOT_MODELS[] = {"Intel(R) Core(TM) i7-6700K CPU @ 4.00GHz",
                                           "Intel(R) Core(TM) i7-7700K CPU @ 4.20GHz"};
constexpr UINT8 HOT_MODEL_LIMIT = 82;
constexpr UINT8 USUAL_LIMIT = 90;

} // namespace

void SetSioCpuValue() {
    if (!IsHardwareMonitorPresent()) {
        return;
    }
    UINT8 limit = ReadSetupField(SETUP_CPU_TEMPERATURE_LIMIT).value_or(0);
    if (limit == 0) {
        limit = std::ranges::contains(HOT_MODELS, ReadCpuBrand()) ? HOT_MODEL_LIMIT : USUAL_LIMIT;
    }
    WriteMonitorRegister(MONITOR_CPU_TEMPERATURE_LIMIT, limit);
}

void SetSioTjMax() {
    // A machine without the monitor may lack the register too, and reading it would then trap.
    if (IsHardwareMonitorPresent()) {
        WriteMonitorRegister(MONITOR_CPU_TEMPERATURE_LIMIT, static_cast<UINT8>(TEMPERATURE_TARGET.Read() >> 16));
    }
}
