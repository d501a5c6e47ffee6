#include "platform/board/forms/readings.h"

#include "platform/board/forms/board_forms.h"
#include "platform/board/super_io.h"
#include "protocols/board_info.h"
#include "protocols/cpu_info.h"
#include "protocols/memory_profile.h"
#include "uefi/format.h"
#include "uefi/protocol.h"

namespace {

constexpr EFI_STRING_ID DIMM_TEXTS[] = {TEXT_DIMM_0, TEXT_DIMM_1, TEXT_DIMM_2, TEXT_DIMM_3};

template <typename... Arguments>
void Show(EFI_STRING_ID text, StringView format, const Arguments&... arguments) {
    Ignore(BoardForms().SetText(text, Format(format, arguments...)));
}

// A brand ends in the rated speed: "... @ 4.00GHz".
void ShowProcessor(std::string_view brand) {
    constexpr std::string_view SEPARATOR = " @ ";
    const UINTN separator = brand.find(SEPARATOR);
    Show(TEXT_PROCESSOR_TYPE, u"%a", brand.substr(0, separator));
    if (separator != std::string_view::npos) {
        const std::string_view speed = brand.substr(separator + SEPARATOR.size());
        const UINTN unit = std::min(speed.find_first_of("GM"), speed.size());
        Show(TEXT_PROCESSOR_SPEED, u"%a %a", speed.substr(0, unit), speed.substr(unit));
    }
}

void ShowMemory(const MemoryProfileProtocol& memory) {
    UINT32 total = 0;
    for (UINTN slot = 0; slot < memory.DimmSizes.size(); ++slot) {
        if (const UINT16 size = memory.DimmSizes[slot]) {
            Show(DIMM_TEXTS[slot], u"%d MB (DDR4-%d)", size, memory.AutomaticDataRate);
            total += size;
        }
    }
    Show(TEXT_TOTAL_MEMORY, u"%d MB", total);
}

void ShowTemperature(EFI_STRING_ID text, INT32 tenths) {
    const INT32 magnitude = std::max(tenths, -tenths);
    Show(text, u"%a%d.%d °C", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

void ShowSensors() {
    ShowTemperature(TEXT_CPU_TEMPERATURE, CpuTemperature());
    ShowTemperature(TEXT_BOARD_TEMPERATURE, 10 * BoardTemperature());
    Show(TEXT_CPU_FAN_SPEED, u"%d RPM", FanSpeed(0));
    const INT32 millivolts = CpuVoltage();
    Show(TEXT_CPU_VOLTAGE, u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

} // namespace

void ShowReadings() {
    if (const auto* board = FindProtocol<BoardInfoProtocol>()) {
        Show(TEXT_UEFI_VERSION, u"%a %a", board->ModelName, board->VersionText);
    }
    auto* cpu = FindProtocol<CpuInfoProtocol>();
    if (const CpuInfo* info = nullptr; cpu != nullptr && !IsError(cpu->GetInfo(cpu, 0, &info))) {
        ShowProcessor(info->BrandString);
    }
    if (const auto* memory = FindProtocol<MemoryProfileProtocol>()) {
        ShowMemory(*memory);
    }
    ShowSensors();
}
