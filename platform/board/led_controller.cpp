#include "platform/board/led_controller.h"

#include "platform/board/forms/board_forms.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/browser_variables.h"
#include "protocols/led_controller.h"
#include "protocols/rgb_led_screen.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <array>

namespace {

// Stands in for the controller's own memory.
constexpr CHAR16 ZONES_VARIABLE[] = u"LedZones";

constexpr LedSetting EFFECT_DEFAULTS[] = {
    {LED_EFFECT_OFF, 0, 0, 0, 100, 32750},          {LED_EFFECT_STATIC, 255, 24, 48, 100, 32750},
    {LED_EFFECT_BREATHING, 0, 160, 255, 80, 32750}, {LED_EFFECT_STROBE, 255, 255, 255, 140, 32750},
    {LED_EFFECT_CYCLING, 255, 128, 0, 100, 32750},  {LED_EFFECT_RANDOM, 176, 48, 255, 100, 32750},
    {LED_EFFECT_MUSIC, 0, 255, 128, 100, 32750},    {LED_EFFECT_WAVE, 0, 224, 224, 120, 32750},
};

using Zones = std::array<LedSetting, 2>;
Zones gZones;

EFI_STATUS EFIAPI GetZoneSetting(UINT8 zone, LedSetting* setting) {
    if (zone >= gZones.size()) {
        return EFI_INVALID_PARAMETER;
    }
    if (BoardText("led_fault") == "read") {
        return EFI_DEVICE_ERROR;
    }
    *setting = gZones[zone];
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetEffectDefaults(UINT8 zone, LedEffect effect, LedSetting* setting) {
    const auto* defaults = std::ranges::find(EFFECT_DEFAULTS, effect, &LedSetting::Effect);
    if (zone >= gZones.size() || defaults == std::end(EFFECT_DEFAULTS)) {
        return EFI_INVALID_PARAMETER;
    }
    if (BoardText("led_fault") == "defaults") {
        return EFI_DEVICE_ERROR;
    }
    *setting = *defaults;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetZoneSetting(UINT8 zone, const LedSetting* setting, BOOLEAN applyToAll) {
    if (zone >= gZones.size()) {
        return EFI_INVALID_PARAMETER;
    }
    LogBoard(u"led: zone %d effect %02X color %d,%d,%d speed %d music %d all %d", zone, UINT8{setting->Effect},
             setting->Red, setting->Green, setting->Blue, setting->Speed, UINT16{setting->MusicSpeed},
             static_cast<int>(applyToAll));
    if (applyToAll) {
        gZones.fill(*setting);
    } else {
        gZones[zone] = *setting;
    }
    return EFI_SUCCESS;
}

constinit LedControllerProtocol gController{
    .GetZoneSetting = GetZoneSetting,
    .GetEffectDefaults = GetEffectDefaults,
    .SetZoneSetting = SetZoneSetting,
};

EFI_STATUS StartScreen(EFI_QUESTION_ID /*question*/, const void* /*value*/) {
    const auto* screen = FindProtocol<RgbLedScreenProtocol>();
    if (screen == nullptr) {
        return EFI_NOT_READY;
    }
    TRY(screen->RunRgbLedScreen());
    // Only now, since a drag would wear the flash.
    return WriteVariable(ZONES_VARIABLE, BoardVariableGuid, VARIABLE_NV_BS, BytesOf(gZones));
}

} // namespace

EFI_STATUS InstallLedController() {
    LedSetting initial = EFFECT_DEFAULTS[1];
    initial.Effect = static_cast<LedEffect>(BoardNumber("led_effect", initial.Effect));
    gZones = ReadVariable<Zones>(ZONES_VARIABLE, BoardVariableGuid).value_or(Zones{initial, initial});
    AttachToQuestion(QUESTION_RGB_LED, StartScreen);
    return InstallOnNewHandle(gController);
}
