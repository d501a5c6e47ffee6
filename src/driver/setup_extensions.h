// The features that take part in the setup screen.
#pragma once

#include "ui/setup_extensions.h"

extern const SetupExtensions SETUP_EXTENSIONS;
