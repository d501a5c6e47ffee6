#include "driver/setup_extensions.h"

#include "easymode/easy_mode.h"
#include "easymode/easy_page.h"
#include "easymode/favorites/favorite_buttons.h"
#include "easymode/favorites/favorites.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/sign_on.h"

constexpr SetupExtensions SETUP_EXTENSIONS{
    .EasyMode = {.InitState = InitEasyModeState,
                 .CreatePage = EasyModePage::Create,
                 .Toggle = ToggleEasyAdvancedMode,
                 .SwitchButton = {DrawEasyModeSwitchButton, HandleEasyModeSwitchButton}},
    .Favorites = {.Toggle = ToggleFavorite, .Buttons = {DrawFavoriteButtons, HandleFavoriteButtonsAction}},
    .PrepareForSendForm =
        [] {
            EnsurePostScreen();
            FormatVersionStrings();
        },
    .PollPostKeys = PollPostKeys,
};
