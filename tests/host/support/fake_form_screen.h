// Stands in for the setup application, and records what it is asked to do.
#pragma once

#include "forms/form_screen.h"

#include <vector>

// Requests end up in flags, a counter and lists that a test reads afterwards. Questions and
// notices are kept by text number, in the order they came. Confirm returns Answer at once, so a
// test that wants a refusal sets it to false beforehand. Closing a popup leaves no record.
struct FakeFormScreen : FormScreen {
    UINT32 CurrentPage() const override { return 1; }
    void RequestRedraw() override { ++Redraws; }
    void ClosePopup() override {}
    void LeaveCurrentPage() override { LeftPage = true; }
    void SetExitRequested(bool requested) override { ExitRequested = requested; }
    void RebuildPages(EFI_HII_HANDLE handle) override { Rebuilt.push_back(handle); }
    bool Confirm(const MessageRecord& message) override {
        Questions.push_back(message.TextId);
        return Answer;
    }
    void Notify(const MessageRecord& message) override { Notices.push_back(message.TextId); }
    void ClearForBoot() override { Cleared = true; }
    void RestoreAfterBoot() override { Cleared = false; }

    bool Answer = true;
    int Redraws = 0;
    bool LeftPage = false;
    bool ExitRequested = false;
    bool Cleared = false;
    std::vector<EFI_STRING_ID> Questions;
    std::vector<EFI_STRING_ID> Notices;
    std::vector<EFI_HII_HANDLE> Rebuilt;
};
