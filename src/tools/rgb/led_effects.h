// The effects that the user can choose, and what is said to the LED controller about them.
#pragma once

#include "graphics/pixel.h"
#include "protocols/led_controller.h"
#include "strings/rgb.h"

#include <optional>

struct RgbEffect {
    LedEffect Code;
    EFI_STRING_ID Name;
    // Whether the screen offers the speed.
    bool HasSpeed;
    int MaximumSpeed = 100;
    int MinimumSpeed = 8;
    // The controller's units in one step of the speed.
    int Factor = 2;
};

// In the order of the list.
inline constexpr RgbEffect RgbEffectTable[] = {
    {LED_EFFECT_OFF, STR_RGB_OFF, false},
    {LED_EFFECT_STATIC, STR_RGB_STATIC, false},
    {LED_EFFECT_BREATHING, STR_RGB_BREATHING, true},
    {LED_EFFECT_STROBE, STR_RGB_STROBE, true},
    {LED_EFFECT_CYCLING, STR_RGB_CYCLING, true},
    {LED_EFFECT_RANDOM, STR_RGB_RANDOM, true},
    {LED_EFFECT_MUSIC, STR_RGB_MUSIC, false, 100, 1, 655},
    {LED_EFFECT_WAVE, STR_RGB_WAVE, true},
};

// Nothing for a code that the table lacks.
std::optional<int> RgbEffectIndex(const LedSetting& setting);

// One zone of the controller, and whether what is set for it goes to all the others too.
struct LedTarget {
    std::optional<LedSetting> Setting() const;

    // These two start from the effect's defaults, so a new colour also brings back the default speed.
    EFI_STATUS ApplyRgbEffect(const RgbEffect& effect, Color color) const;
    EFI_STATUS ApplyRgbEffectDefaults(const RgbEffect& effect) const;

    // Within the effect's limits. Nothing unless the zone runs that effect.
    std::optional<int> GetRgbSpeed(const RgbEffect& effect) const;
    EFI_STATUS SetRgbSpeed(const RgbEffect& effect, int speed) const;

    const LedControllerProtocol& Controller;
    UINT8 Zone;
    bool AllZones = false;
};
