#include "graphics/fonts.h"
#include "graphics/image.h"
#include "graphics/text_layers.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"

int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static auto& firmware = *new host::Firmware;
    const UINTN blocksBefore = firmware.Pool.LiveBlocks();
    if (!IsError(LoadFonts(*Buffer<>::CopyOf({data, size})))) {
        PixelBuffer target = *AllocatePixels({64, 96});
        for (const int height : {16, 26}) {
            Ignore(
                RenderTextBuffer(target, u"Ag éЖ^.語\uFFFF", {{height, height}, TEXT_WRAP | TEXT_CENTER | TEXT_BLEND}));
        }
    }
    UnloadFonts();
    firmware.Log.Clear();
    Require(firmware.Pool.LiveBlocks() == blocksBefore);
    return 0;
}
