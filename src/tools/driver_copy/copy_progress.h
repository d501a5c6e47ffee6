// The box that names the file being copied. The copy goes on if the box cannot be shown.
#pragma once

#include "tools/driver_copy/tree_copier.h"
#include "uefi/event.h"
#include "widgets/message_box.h"

class CopyProgress final : public CopyObserver {
public:
    // Shows the box. The graphic screen must be up.
    CopyProgress();
    void Close() { Box.Close(); }

    void OnFileStarted(StringView name) override;
    // Keeps the header's clock running during a long file.
    void OnBlockCopied() override;

private:
    void Show();

    MessageBox Box;
    // Polled, because drawing from its notify function could break into a drawing of the copy's own.
    Event SecondTimer;
};
