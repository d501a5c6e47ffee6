// The features of higher folders that take part in the setup screen. One constant table (driver/setup_extensions.cpp)
// names them; setup runs without any that it leaves out.
#pragma once

#include "widgets/object.h"

#include <memory>

// Buttons of another feature that stand on every advanced page.
struct PageDecoration {
    // With every drawing of a page, after its questions. It wipes what it drew before by itself.
    void (*Draw)() = [] {};
    // Gets the pointer actions that the questions leave.
    EFI_STATUS (*HandleAction)(ActionRecord& action) = [](ActionRecord&) { return NOT_HANDLED; };
};

struct EasyModeExtension {
    // Once for each stay in setup, when the screen is up and before the pages exist. It sets gEasyModeActive.
    void (*InitState)() = [] {};
    // The loop draws the page and feeds it actions until gEasyModeActive is cleared or setup is to end.
    Result<std::unique_ptr<Object>> (*CreatePage)() = []() -> Result<std::unique_ptr<Object>> {
        return EFI_UNSUPPORTED;
    };
    // F6 on an advanced page.
    void (*Toggle)() = [] {};
    PageDecoration SwitchButton;
};

// The favourites page hides its unmarked questions through SetConditionFilter.
struct FavoritesExtension {
    // F5.
    void (*Toggle)() = [] {};
    PageDecoration Buttons;
};

struct SetupExtensions {
    EasyModeExtension EasyMode;
    FavoritesExtension Favorites;
    // What a Form Browser 2 call needs of the power-on screen before it shows its forms.
    void (*PrepareForSendForm)() = [] {};
    // The default of HOOK_POLL_POST_KEYS, for the password prompt, which raises that hook too.
    void (*PollPostKeys)() = [] {};
};

inline constinit SetupExtensions gSetupExtensions;
