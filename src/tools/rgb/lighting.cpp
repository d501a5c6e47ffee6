#include "tools/rgb/lighting.h"

#include "uefi/result.h"

#include <algorithm>

namespace {

constexpr Color UNLIT_COLOR = 0x606060;
constexpr int FIRST_CURRENT_ZONE = 1;

// By the zone's number.
constexpr EFI_STRING_ID RgbZoneTable[] = {STR_RGB_HEADER, STR_RGB_CHIPSET, STR_RGB_IO_COVER, STR_RGB_AUDIO};

} // namespace

EFI_STRING_ID RgbZoneName(UINT8 number) {
    return RgbZoneTable[number < std::size(RgbZoneTable) ? number : 0];
}

RgbLighting::RgbLighting(const LedControllerProtocol& controller, std::span<const UINT8> zoneNumbers)
    : Controller{controller}, Current{std::min(FIRST_CURRENT_ZONE, static_cast<int>(zoneNumbers.size()) - 1)} {
    for (const UINT8 number : zoneNumbers) {
        Records.push_back({.Number = number});
    }
    ReadZones();
    ReadEffectAndSpeed();
}

bool RgbLighting::LedsOn() const {
    return std::ranges::any_of(Records, &RgbZoneRecord::On);
}

void RgbLighting::ReadZones() {
    for (RgbZoneRecord& zone : Records) {
        const auto setting = LedTarget{Controller, zone.Number}.Setting();
        zone.On = setting && setting->Effect != LED_EFFECT_OFF;
        if (setting) {
            zone.Light = zone.On ? Color::FromRgb(setting->Red, setting->Green, setting->Blue) : UNLIT_COLOR;
        }
    }
}

void RgbLighting::ReadEffectAndSpeed() {
    EffectRow = Target().Setting().and_then(RgbEffectIndex).value_or(EffectRow);
    SpeedSteps = Target().GetRgbSpeed(Effect()).value_or(SpeedSteps);
}

void RgbLighting::ChooseZone(int index) {
    Current = index;
    AllZones = false;
    ReadEffectAndSpeed();
    ++ChoiceCount;
}

void RgbLighting::ChooseEffect(int index) {
    EffectRow = index;
    // What became of it is read back.
    Ignore(Target().ApplyRgbEffectDefaults(Effect()));
    ReadEffectAndSpeed();
    ReadZones();
    ++ChoiceCount;
}

void RgbLighting::SetColor(Color color) {
    if (IsError(Target().ApplyRgbEffect(Effect(), color))) {
        return;
    }
    for (RgbZoneRecord& zone : Records) {
        if (AllZones || &zone == &CurrentZone()) {
            zone.On = Effect().Code != LED_EFFECT_OFF;
            zone.Light = color;
        }
    }
    ReadEffectAndSpeed();
}

void RgbLighting::SetSpeed(int speed) {
    SpeedSteps = speed;
    Ignore(Target().SetRgbSpeed(Effect(), speed));
    // The other zones have taken the whole setting, and not only its speed.
    if (AllZones) {
        ReadZones();
    }
}
