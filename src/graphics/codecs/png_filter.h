// The filters of PNG, which store each byte as its difference from a prediction made from its neighbours.
#pragma once

#include "uefi/types.h"

// `above` is the row before, unfiltered, or zeros. A pixel has 1, 2, 3, 4 or 6 bytes. An unknown filter is no filter.
void UnfilterPngRow(UINT8 filter, MutableBytes row, Bytes above, int bytesPerPixel);
