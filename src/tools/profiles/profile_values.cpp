#include "tools/profiles/profile_values.h"

#include "forms/browser_callback.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/password_slices.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "tools/profiles/profile_format.h"
#include "uefi/standard_protocols/hii_config.h"
#include "ui/application.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// While it lives, a driver that hears of one restored value cannot undo the others.
class BrowserDataLock {
public:
    BrowserDataLock() = default;
    BrowserDataLock(const BrowserDataLock&) = delete;
    BrowserDataLock& operator=(const BrowserDataLock&) = delete;
    ~BrowserDataLock() { gBrowserDataWritable = WasWritable; }

private:
    bool WasWritable = std::exchange(gBrowserDataWritable, false);
};

// The variable index of each row that this board has.
std::vector<UINT32> FindProfileVariables() {
    const auto& variables = Forms().Variables;
    std::vector<UINT32> indices;
    for (const ProfileVariable& row : gProfileVariables.Table) {
        const auto found = std::ranges::find_if(variables, [&](const VariableRecord& record) {
            return record.Name == row.Name && record.VendorGuid == row.Guid;
        });
        if (found != variables.end()) {
            indices.push_back(static_cast<UINT32>(found - variables.begin()));
        }
    }
    return indices;
}

// A discard empties the entry of a variable that has never been saved. Taking it as empty would make a profile that no
// longer fits after the first save.
Bytes ValueOf(UINT32 index) {
    const Bytes current = gCurrentValues.Value(index);
    return current.empty() ? gStdDefaultValues.Value(index) : current;
}

// A question without storage is often a command, such as deleting a key, that a change would set off.
bool HearsOfRestore(const ControlRecord& control) {
    return control.Has(CONTROL_FLAG_INTERACTIVE) && control.Opcode && control.DefaultWidth() != 0 &&
           (control.ControlType == CONTROL_ORDERED_LIST || GetQuestionWidth(control.Opcode) != 0) &&
           !IsUnstoredVariable(control.VariableIndex);
}

// A driver that has nothing in the profile is left alone: many take a change as an order to save, reset or discard.
bool SharesInProfile(const ControlRecord& control, std::span<const UINT32> restored) {
    return std::ranges::any_of(restored, [&](UINT32 index) {
        return index == control.VariableIndex || Forms().Variables[index].HiiHandle == control.HiiHandle;
    });
}

void ReportRestoredValues(std::span<const UINT32> restored) {
    const BrowserDataLock lock;
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        for (UINT32 index = 0; const ControlRecord* control = GetPageControl(page, index); ++index) {
            if (HearsOfRestore(*control) && SharesInProfile(*control, restored)) {
                Ignore(RunQuestionCallback(gApplication, *control, EFI_BROWSER_ACTION_CHANGED));
            }
        }
    }
}

} // namespace

Result<Buffer<>> SerializeProfileBlob() {
    const PasswordSlices passwords;
    std::vector<Buffer<>> values;
    for (const UINT32 index : FindProfileVariables()) {
        values.push_back(TRY(Buffer<>::CopyOf(ValueOf(index))));
        passwords.CopyInto(index, values.back().Span(), {});
    }
    return JoinProfileBlob(values);
}

EFI_STATUS RestoreProfileBlob(Bytes blob) {
    const std::vector<UINT32> indices = FindProfileVariables();
    std::vector<UINTN> lengths(indices.size());
    std::ranges::transform(indices, lengths.begin(), [](UINT32 index) { return ValueOf(index).size(); });

    // All that can fail comes before the first change.
    const std::vector<Bytes> stored = TRY(SplitProfileBlob(blob, lengths));
    std::vector<Buffer<>> values;
    values.reserve(stored.size());
    for (const Bytes value : stored) {
        values.push_back(TRY(Buffer<>::CopyOf(value)));
    }

    const PasswordSlices passwords;
    for (UINTN row = 0; row < indices.size(); ++row) {
        passwords.CopyInto(indices[row], values[row].Span(), ValueOf(indices[row]));
        gCurrentValues.Replace(indices[row], std::move(values[row]));
    }
    gValuesChanged = true;
    gResetOnExit = true;
    ReportRestoredValues(indices);
    return EFI_SUCCESS;
}
