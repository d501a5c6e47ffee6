#include "driver/hook_table.h"

#include "boot/launch.h"
#include "core/color_scheme.h"
#include "core/encode_password.h"
#include "core/key_actions.h"
#include "forms/setup_commands.h"
#include "graphics/pointer_action.h"
#include "post/boot_flow.h"

// Handlers run in the order in which they stand. A hook that has any no longer runs its caller's default, so a row that
// wants the default names it.
constexpr HookTable HOOK_TABLE{
    .DrawPostLogo = {},
    .PostMessages = {},
    .EnterSetup = {},
    .PostComplete = {},
    .BrowserStart = {HandleOsIndications},
    .PostManagerHandShake = {},
    .KeyToAction = {KeyToAction},
    .PollPostKeys = {},
    .BeforeLegacyBoot = {},
    .AfterLegacyBoot = {},
    .BeforeUefiBoot = {StopPostInput},
    .AfterUefiBoot = {},
    .ChangesSaved = {},
    .DefaultsLoaded = {},
    .PostWaitLoop = {},
    .BootFlowAction1 = {},
    .BootFlowAction2 = {},
    .BootFlowAction3 = {},
    .BootFlowAction4 = {},
    .EncodePassword = {EncodePassword},
    .GetColors = {GetDefaultColors},
    .UnhandledKey = {},
    .UserDefaultsRestored = {},
    .DefaultCachesLoaded = {},
    .ChangesDiscarded = {},
    .QuestionChanged = {},
    .ShowBootMenu = {},
    .BootMenuChoice = {},
    .LoadDefaults = {ForwardLoadDefaults},
    .BeforeReset = {},
    .PointerToAction = {PointerToAction},
    .BootFromMenu = {},
    .PostScreenReady = {},
    .SetupCustomize = {},
    .PostScreenRedrawn = {},
    .PostPointerPoll = {},
    .LeaveQuietBoot = {},
};
