#include "graphics/codecs/pcx.h"
#include "tests/fuzz/image_target.h"

int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    return FuzzDecoder(DecodePcx, {data, size});
}
