#include "driver/setup_extensions.h"

#include "post/console_arrival.h"
#include "post/sign_on.h"

constexpr SetupExtensions SETUP_EXTENSIONS{
    .EasyMode = {},
    .Favorites = {},
    .PrepareForSendForm =
        [] {
            EnsurePostScreen();
            FormatVersionStrings();
        },
};
