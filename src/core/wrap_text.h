// Breaking a text into lines of the text screen.
#pragma once

#include "uefi/types.h"

#include <vector>

// Lines of at most `width` cells, broken at CR, LF and blanks. A colour goes on into the lines that follow it.
std::vector<String> WrapText(StringView text, UINTN width);
