// What the RGB LED screen knows of the board's lighting, and which of it the user is changing. Every change goes to the
// controller at once.
#pragma once

#include "tools/rgb/led_effects.h"

#include <span>
#include <vector>

struct RgbZoneRecord {
    // The zone's number as the LED controller knows it.
    UINT8 Number = 0;
    bool On = false;
    // Grey while the zone is off.
    Color Light = 0;
};

EFI_STRING_ID RgbZoneName(UINT8 number);

class RgbLighting {
public:
    // There is at least one zone.
    RgbLighting(const LedControllerProtocol& controller, std::span<const UINT8> zoneNumbers);

    std::span<const RgbZoneRecord> Zones() const { return Records; }
    int CurrentIndex() const { return Current; }
    const RgbZoneRecord& CurrentZone() const { return Records[Current]; }
    bool LedsOn() const;

    // Of the current zone.
    int EffectIndex() const { return EffectRow; }
    const RgbEffect& Effect() const { return RgbEffectTable[EffectRow]; }
    int Speed() const { return SpeedSteps; }

    // Also ends AllZones.
    void ChooseZone(int index);
    void ChooseEffect(int index);
    void SetColor(Color color);
    void SetSpeed(int speed);

    // Counts the choices of a zone or an effect, after which the colour and the speed are other ones.
    UINT32 Choices() const { return ChoiceCount; }

    // "Apply to all".
    bool AllZones = false;
    // The current zone, or all of them, has been picked on the picture of the board.
    bool Selected = false;

private:
    LedTarget Target() const { return {Controller, CurrentZone().Number, AllZones}; }
    void ReadZones();
    void ReadEffectAndSpeed();

    const LedControllerProtocol& Controller;
    std::vector<RgbZoneRecord> Records;
    int Current = 0;
    int EffectRow = 0;
    int SpeedSteps = 0;
    UINT32 ChoiceCount = 0;
};
