// What the fuzz targets of the image decoders share.
#pragma once

#include "graphics/image.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"

// Filling a huge picture would take time and show nothing new.
inline void UseSmallPool() {
    static host::Firmware firmware;
    firmware.Pool.Capacity = 4 << 20;
}

inline int FuzzDecoder(Result<ImageRecord> (*decode)(Bytes), Bytes input) {
    UseSmallPool();
    const EFI_STATUS status = decode(input).Status();
    Require(status == EFI_SUCCESS || status == EFI_UNSUPPORTED || status == EFI_ABORTED ||
            status == EFI_OUT_OF_RESOURCES);
    return 0;
}
