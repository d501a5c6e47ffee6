// What the fan tuning screen edits. A choice is first pending, then applied, and goes into the browser's copy of
// `Setup` when the screen closes.
#pragma once

#include "tools/fan/plotted_curve.h"
#include "uefi/result.h"

#include <optional>
#include <vector>

constexpr int FAN_SOURCE_COUNT = 2;
constexpr UINT8 FAN_SOURCE_NONE = 0xFF;

struct FanTuningRecord {
    FanTuningRecord(String name, const FanInfoRecord& info, const FanSetupBlock& block, FanPlot plot);

    // A stored byte that means nothing here counts as no choice, and is kept until the user makes one.
    std::optional<FanMode> Mode() const;
    std::optional<int> Source() const;
    bool IsCustomized() const { return PendingMode == FAN_MODE_CUSTOMIZE; }
    // Whether the source matters in this mode.
    bool FollowsSource(UINT8 mode) const { return SourceCount > 0 && mode != FAN_MODE_FULL_SPEED; }
    // Of the pending mode; without one, that of Silent.
    FanCurve PresetCurve() const;

    bool IsFanModified() const;
    void ApplyModeAndSource();
    void ApplyFanChanges();
    void DiscardFanChanges();

    String Name;
    int SourceCount;
    std::array<FanCurve, 3> Presets;
    SetupField<FanSetupBlock> Block;
    FanSetupBlock Applied;
    UINT8 PendingMode;
    UINT8 PendingSource;
    // The curve of Customize as it is edited, and as it was when last applied.
    PlottedCurve Curve;
    PlottedCurve SavedCurve;
};

// The first record stands for all fans together, and has no curve of its own.
using FanRecords = std::vector<FanTuningRecord>;
constexpr int ALL_FANS = 0;

// EFI_NOT_FOUND if the board describes no usable fan.
Result<FanRecords> LoadFanSettings(FanPlot plot);
// Gives every fan the mode and the source that are pending for all of them. Their curves stay.
void ApplyAllFans(FanRecords& records);
// Writes those applied values that the applied mode uses.
EFI_STATUS SaveFanSettings(const FanRecords& records);
