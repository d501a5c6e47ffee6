#include "driver/setup_extensions.h"

constexpr SetupExtensions SETUP_EXTENSIONS{
    .EasyMode = {},
    .Favorites = {},
};
