#include "graphics/codecs/png.h"
#include "tests/fuzz/image_target.h"

int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    return FuzzDecoder(DecodePng, {data, size});
}
