// Which part of an advanced page takes Up, Down and Enter. Tab goes through them in this order.
#pragma once

#include "uefi/types.h"

enum class FocusRegion : UINT8 { Frames, Help, Language, Clock };

inline FocusRegion gFocusRegion = FocusRegion::Frames;
