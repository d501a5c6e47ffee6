// A board's record of how POST has gone. The driver looks for it at start-up, and acts on nothing in it.
#pragma once

#include "uefi/types.h"

struct PostStateRecordProtocol {
    static constexpr EFI_GUID Guid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

    UINT32 State;
};
