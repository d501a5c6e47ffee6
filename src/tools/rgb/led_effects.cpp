#include "tools/rgb/led_effects.h"

#include "uefi/result.h"

#include <algorithm>

namespace {

Result<LedSetting> DefaultsOf(const LedTarget& target, const RgbEffect& effect) {
    LedSetting setting{};
    TRY(target.Controller.GetEffectDefaults(target.Zone, effect.Code, &setting));
    setting.Effect = effect.Code;
    return setting;
}

} // namespace

std::optional<int> RgbEffectIndex(const LedSetting& setting) {
    const RgbEffect* row = std::ranges::find(RgbEffectTable, setting.Effect, &RgbEffect::Code);
    return row != std::end(RgbEffectTable) ? std::optional{static_cast<int>(row - RgbEffectTable)} : std::nullopt;
}

std::optional<LedSetting> LedTarget::Setting() const {
    LedSetting setting{};
    return Controller.GetZoneSetting(Zone, &setting) == EFI_SUCCESS ? std::optional{setting} : std::nullopt;
}

EFI_STATUS LedTarget::ApplyRgbEffect(const RgbEffect& effect, Color color) const {
    LedSetting setting = TRY(DefaultsOf(*this, effect));
    setting.Red = color.Red();
    setting.Green = color.Green();
    setting.Blue = color.Blue();
    return Controller.SetZoneSetting(Zone, &setting, AllZones);
}

EFI_STATUS LedTarget::ApplyRgbEffectDefaults(const RgbEffect& effect) const {
    const LedSetting setting = TRY(DefaultsOf(*this, effect));
    return Controller.SetZoneSetting(Zone, &setting, AllZones);
}

std::optional<int> LedTarget::GetRgbSpeed(const RgbEffect& effect) const {
    const auto setting = Setting();
    if (!setting || setting->Effect != effect.Code) {
        return std::nullopt;
    }
    const int units = effect.Code == LED_EFFECT_MUSIC ? setting->MusicSpeed : setting->Speed;
    return std::clamp(units / effect.Factor, effect.MinimumSpeed, effect.MaximumSpeed);
}

EFI_STATUS LedTarget::SetRgbSpeed(const RgbEffect& effect, int speed) const {
    auto setting = Setting();
    if (!setting) {
        return EFI_DEVICE_ERROR;
    }
    if (setting->Effect == LED_EFFECT_MUSIC) {
        setting->MusicSpeed = static_cast<UINT16>(speed * effect.Factor);
    } else {
        setting->Speed = static_cast<UINT8>(speed * effect.Factor);
    }
    return Controller.SetZoneSetting(Zone, &*setting, AllZones);
}
