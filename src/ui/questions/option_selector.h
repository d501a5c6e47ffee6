// The row of a one-of or a checkbox, and of one position of a boot, driver or legacy device order.
#pragma once

#include "ui/questions/option_row.h"

class OptionSelector : public OptionRow {
public:
    // Gets the chosen option's value, in place of the current values.
    void SetCallback(std::function<void(UINT64)> callback) { Callback = std::move(callback); }

    // A value that no option has is replaced here, as the page is made, so that the row never writes while it draws.
    EFI_STATUS Initialize(const ControlRecord& record) override;

    UINTN SelectedIndex() const { return Shown; }

private:
    void SyncValue() override;
    Result<UINT64> CurrentValue() const;
    // A value that no option has, in a question that has options and is no position of an order.
    bool IsStrayValue(const Result<UINT64>& current) const;
    // The option that stands for a value that no option has: the standard default's, or else the smallest.
    UINTN FallbackOption() const;
    EFI_STATUS Activate(ActionCode code) override;
    void OnListClosed(std::optional<UINTN> chosen) override;

    std::optional<UINTN> FindOption(const Result<UINT64>& value) const;
    void StepOption(bool forward);
    void MoveEntry(bool up) const;
    void Commit(UINTN index);
    void Report(UINT64 value) const;

    std::function<void(UINT64)> Callback;
};
