// Lists the disk ports with their drives, and switches the RAID mode.
#pragma once

#include "easymode/framed_tile.h"
#include "easymode/tiles/setting_switch.h"
#include "easymode/tiles/storage_ports.h"

class StorageTile : public FramedTile {
public:
    explicit StorageTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override;

private:
    void PaintContent(Surface surface) override;

    std::vector<StoragePort> Ports;
    SettingSwitch RaidSwitch;
    // Stays as it was while the mode is neither on nor off.
    EFI_STRING_ID RaidCaption = NO_STRING;
};
