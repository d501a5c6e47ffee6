#include "board/cpu_brand.h"

#include "core/hardware.h"
#include "uefi/text.h"

std::string ReadCpuBrand() {
    const CpuidResult leaves[] = {Cpuid(0x80000002), Cpuid(0x80000003), Cpuid(0x80000004)};
    std::string_view brand{reinterpret_cast<const char*>(leaves), sizeof(leaves)};
    brand = brand.substr(0, brand.find('\0'));
    return std::string{brand.substr(std::min(brand.find_first_not_of(' '), brand.size()))};
}

UINT32 GetNominalCpuRatio(std::string_view brand) {
    constexpr UINTN MAX_CHARACTERS = 4;
    const UINTN unit = std::min(brand.find("GHz"), brand.find("MHz"));
    if (unit == std::string_view::npos) {
        return 0;
    }
    const std::string_view before = brand.substr(0, unit);
    std::string digits{before.substr(before.find_last_not_of("0123456789.") + 1)};
    digits.erase(0, digits.size() - std::min(digits.size(), MAX_CHARACTERS));
    if (brand[unit] == 'G') {
        std::erase(digits, '.');
        digits.resize(MAX_CHARACTERS, '0');
    }
    return StrToNumber(Widen(digits), 10) / 100;
}
