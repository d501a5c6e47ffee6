// Breaking a text into lines of the text screen.
#pragma once

#include "uefi/types.h"

#include <vector>

// Lines of at most `width` cells, broken at CR, LF and blanks. A colour goes on into the lines that follow it.
std::vector<String> WrapText(StringView text, UINTN width);

// Breaks only at LF and at blanks that fit, and puts `indent` blanks in front of the rest of a line broken at a blank.
std::vector<String> WrapTextToWidth(StringView text, UINTN width, UINTN indent);
