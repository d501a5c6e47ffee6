// A bar that shows how much of a job is done, with the percentage on it.
#pragma once

#include "graphics/layer.h"
#include "widgets/control.h"

class ProgressBar : public Control {
public:
    // EFI_ABORTED, and nothing is shown, until the bar has been given a value.
    EFI_STATUS Draw() override;
    bool SetFocus(bool /*focus*/) override { return false; }

    void SetProgress(UINT32 total, UINT32 done);

private:
    EFI_STATUS Paint();

    Layer Picture;
    UINT32 Total = 0;
    UINT32 Done = 0;
};
