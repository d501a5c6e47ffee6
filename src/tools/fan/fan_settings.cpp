/*
 * Loads one record per usable fan from the board's table and the browser's copy of the setup data,
 * behind a leading record for all fans together. In a record, edits change the pending values and
 * the curve; applying copies them to Applied, and discarding goes the other way. SaveFanSettings
 * reads the setup data again and merges the applied values into it, so whatever is still pending
 * is dropped.
 */
#include "tools/fan/fan_settings.h"

#include "core/browser_data.h"
#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "strings/fan_tuning.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

#include <algorithm>

namespace {

constexpr FanCurve FULL_SPEED_CURVE{{0, 0, 0, 0, 0}, {100, 100, 100, 100}};

// An ascending list cannot hold more values than lie below its end mark.
std::span<const UINT16> UpToEndMark(const UINT16* list) {
    // A null list gives an empty span, and the count stops at FAN_LIST_END even if the mark is
    // absent.
    UINTN count = 0;
    while (list != nullptr && count < FAN_LIST_END && list[count] != FAN_LIST_END) {
        ++count;
    }
    return {list, count};
}

FanLimits LimitsOf(const FanInfoRecord& info) {
    return {info.MaxTemp, info.MinP5Temp, UpToEndMark(info.ExcludedTemps), UpToEndMark(info.ExcludedDuties)};
}

bool IsUsable(const FanInfoRecord& info) {
    // Both tests protect later steps: the constructor reads three presets through the pointer, and
    // the whole block must lie within the variable to be read and written at its offset.
    return info.Presets != nullptr && info.SetupOffset + sizeof(FanSetupBlock) <= SETUP_VARIABLE_SIZE;
}

Result<Buffer<FanInfoRecord>> ReadFanTable(const FanInfoProtocol& board) {
    UINT8 count = 0;
    FanInfoRecord* table = nullptr;
    TRY(board.GetFanTable(&count, &table));
    return Buffer<FanInfoRecord>::Adopt(table, count);
}

Result<Buffer<>> ReadEditedSetup() {
    auto setup = TRY(Buffer<>::Allocate(SETUP_VARIABLE_SIZE));
    const BrowserDataAccess access;
    TRY(GetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME));
    return setup;
}

} // namespace

// Needs a record that passed IsUsable. SavedCurve copies Curve, which works because Curve is
// declared before it.
FanTuningRecord::FanTuningRecord(String name, const FanInfoRecord& info, const FanSetupBlock& block, FanPlot plot)
    : Name{std::move(name)}, SourceCount{std::min(int{info.SourceCount}, FAN_SOURCE_COUNT)},
      Presets{info.Presets[0], info.Presets[1], info.Presets[2]}, Block{info.SetupOffset}, Applied{block},
      PendingMode{block.Mode}, PendingSource{block.Source}, Curve{block.Curve, plot, LimitsOf(info)},
      SavedCurve{Curve} {}

std::optional<FanMode> FanTuningRecord::Mode() const {
    return PendingMode <= FAN_MODE_FULL_SPEED ? std::optional{FanMode{PendingMode}} : std::nullopt;
}

std::optional<int> FanTuningRecord::Source() const {
    return PendingSource < SourceCount ? std::optional<int>{PendingSource} : std::nullopt;
}

FanCurve FanTuningRecord::PresetCurve() const {
    // No valid mode, or one below Silent, counts as Silent, so the index into Presets starts at 0.
    // Full Speed has no preset of its own and must be caught before the lookup.
    const FanMode mode = std::max(Mode().value_or(FAN_MODE_SILENT), FAN_MODE_SILENT);
    return mode == FAN_MODE_FULL_SPEED ? FULL_SPEED_CURVE : Presets[mode - FAN_MODE_SILENT];
}

bool FanTuningRecord::IsFanModified() const {
    return PendingMode != Applied.Mode || PendingSource != Applied.Source ||
           (IsCustomized() && Curve.Values() != Applied.Curve);
}

void FanTuningRecord::ApplyModeAndSource() {
    Applied.Mode = PendingMode;
    if (FollowsSource(PendingMode)) {
        Applied.Source = PendingSource;
    }
    // Where the mode ignores the source, a pending choice is dropped so that the fan no longer
    // counts as modified. With 0 applied and 1 pending, Full Speed leaves 0 in both.
    PendingSource = Applied.Source;
}

void FanTuningRecord::ApplyFanChanges() {
    ApplyModeAndSource();
    if (IsCustomized()) {
        Applied.Curve = Curve.Values();
    }
    SavedCurve = Curve;
}

void FanTuningRecord::DiscardFanChanges() {
    PendingMode = Applied.Mode;
    PendingSource = Applied.Source;
    Curve = SavedCurve;
}

Result<FanRecords> LoadFanSettings(FanPlot plot) {
    const auto* board = TRY(LocateProtocol<FanInfoProtocol>());
    const auto table = TRY(ReadFanTable(*board));
    const FanInfoRecord* first = std::ranges::find_if(table, IsUsable);
    if (first == table.end()) {
        return EFI_NOT_FOUND;
    }
    const auto setup = TRY(ReadEditedSetup());

    FanRecords records;
    // Must come first, as ALL_FANS is index 0. It borrows presets, limits and offset from the
    // first usable fan and starts without a chosen source.
    records.emplace_back(OwnText(STR_ALL_FANS), *first, FanSetupBlock{.Mode = FAN_MODE_NONE, .Source = FAN_SOURCE_NONE},
                         plot);
    for (const FanInfoRecord& info : table) {
        if (IsUsable(info)) {
            records.emplace_back(info.NameId == FAN_NO_NAME ? String{} : HiiText(board->Strings, info.NameId), info,
                                 SetupField<FanSetupBlock>{info.SetupOffset}.Get(setup), plot);
            // All fans together offer as many sources as the fan with the most.
            records[ALL_FANS].SourceCount = std::max(records[ALL_FANS].SourceCount, records.back().SourceCount);
        }
    }
    return records;
}

void ApplyAllFans(FanRecords& records) {
    // Taken before the loop, which also visits this record and may reset its pending source.
    const UINT8 mode = records[ALL_FANS].PendingMode;
    const UINT8 source = records[ALL_FANS].PendingSource;
    for (FanTuningRecord& fan : records) {
        fan.PendingMode = mode;
        // A fan without this source keeps its own. FAN_SOURCE_NONE is 255 and lies below no count,
        // so it changes no fan.
        if (source < fan.SourceCount) {
            fan.PendingSource = source;
        }
        fan.ApplyModeAndSource();
    }
}

EFI_STATUS SaveFanSettings(const FanRecords& records) {
    auto setup = TRY(ReadEditedSetup());
    // The record for all fans is skipped: it carries the offset of the first usable fan, and its
    // values would land in that fan's block.
    for (const FanTuningRecord& fan : std::span{records}.subspan(ALL_FANS + 1)) {
        // Starting from the stored block keeps the bytes of a source or curve that the applied
        // mode does not use.
        FanSetupBlock block = fan.Block.Get(setup);
        block.Mode = fan.Applied.Mode;
        if (fan.FollowsSource(block.Mode)) {
            block.Source = fan.Applied.Source;
        }
        if (block.Mode == FAN_MODE_CUSTOMIZE) {
            block.Curve = fan.Applied.Curve;
        }
        fan.Block.Set(setup, block);
    }
    const BrowserDataAccess access;
    return SetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME);
}
