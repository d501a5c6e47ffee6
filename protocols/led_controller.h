// The board's lighting. Optional: without it the RGB LED screen does not open.
#pragma once

#include "uefi/status.h"

enum LedEffect : UINT8 {
    LED_EFFECT_OFF = 0x10,
    LED_EFFECT_STATIC = 0x11,
    LED_EFFECT_BREATHING = 0x12,
    LED_EFFECT_STROBE = 0x13,
    LED_EFFECT_CYCLING = 0x14,
    LED_EFFECT_RANDOM = 0x15,
    LED_EFFECT_MUSIC = 0x17,
    LED_EFFECT_WAVE = 0x18,
};

struct [[gnu::packed]] LedSetting {
    LedEffect Effect;
    UINT8 Red;
    UINT8 Green;
    UINT8 Blue;
    // Of every effect but music.
    UINT8 Speed;
    UINT16 MusicSpeed;
};
static_assert(sizeof(LedSetting) == 7 && offsetof(LedSetting, MusicSpeed) == 5);

struct LedControllerProtocol {
    static constexpr EFI_GUID Guid = "E20ECD16-97A8-4B51-A43C-561713C24287"_guid;

    void* Reserved[4];
    // A zone for which this fails counts as off.
    EFI_STATUS(EFIAPI* GetZoneSetting)(UINT8 zone, LedSetting* setting);
    EFI_STATUS(EFIAPI* GetEffectDefaults)(UINT8 zone, LedEffect effect, LedSetting* setting);
    // Takes effect at once, and is called for every step of a drag. The controller is what keeps the setting.
    EFI_STATUS(EFIAPI* SetZoneSetting)(UINT8 zone, const LedSetting* setting, BOOLEAN applyToAll);
};
static_assert(offsetof(LedControllerProtocol, GetZoneSetting) == 32 && sizeof(LedControllerProtocol) == 56);
