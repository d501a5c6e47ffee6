// What the form engine asks of whoever shows its pages. The engine itself draws nothing.
#pragma once

#include "uefi/types.h"

// A message box's title and text, in the browser's own strings.
struct MessageRecord {
    EFI_STRING_ID TitleId;
    EFI_STRING_ID TextId;
};

class FormScreen {
public:
    virtual ~FormScreen() = default;

    virtual UINT32 CurrentPage() const = 0;
    virtual void RequestRedraw() = 0;
    // Closes the popup of the current question, whose value has just been replaced.
    virtual void ClosePopup() = 0;
    // Goes to the parent page; on a root page, offers to discard the changes and exit.
    virtual void LeaveCurrentPage() = 0;
    virtual void SetExitRequested(bool requested) = 0;

    // The handle's pages were added, replaced or removed. This may come from inside the callback of a control that
    // stands on one of them.
    virtual void RebuildPages(EFI_HII_HANDLE handle) = 0;

    // A Yes/No box; true for Yes.
    virtual bool Confirm(const MessageRecord& message) = 0;
    // A box with one Ok button.
    virtual void Notify(const MessageRecord& message) = 0;

    // Around a boot from inside setup: leaves a blank text screen without a pointer, and comes back from it.
    virtual void ClearForBoot() = 0;
    virtual void RestoreAfterBoot() = 0;
};
