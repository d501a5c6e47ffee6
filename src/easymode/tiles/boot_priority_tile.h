// The tile in which the boot options are put in order.
#pragma once

#include "easymode/boot_priority/boot_priority_list.h"
#include "easymode/framed_tile.h"

class BootPriorityTile : public FramedTile {
public:
    explicit BootPriorityTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override;

    BootPriorityList List;

private:
    EFI_STATUS RedrawAlone();
};
