#include "driver/hook_table.h"

#include "boot/launch.h"
#include "core/color_scheme.h"
#include "core/encode_password.h"
#include "core/key_actions.h"
#include "forms/setup_commands.h"
#include "graphics/pointer_action.h"
#include "post/boot_flow.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/post_logo.h"
#include "post/setup_toggle.h"
#include "post/sign_on.h"
#include "ui/login.h"
#include "ui/page_tree.h"

// Handlers run in the order in which they stand. A hook that has any no longer runs its caller's default, so a row that
// wants the default names it.
constexpr HookTable HOOK_TABLE{
    .DrawPostLogo = {DrawBoardLogo, SignalConsoleInputReady},
    .PostMessages = {ShowPostBanner, RegisterSetupToggleKey},
    .EnterSetup = {ApplyPasswordHotKeyPolicy},
    .PostComplete = {},
    .BrowserStart = {HandleOsIndications, InstallPostKeyPollProtocol},
    .PostManagerHandShake = {},
    .KeyToAction = {KeyToAction},
    .PollPostKeys = {PollPostKeys},
    .BeforeLegacyBoot = {},
    .AfterLegacyBoot = {},
    .BeforeUefiBoot = {StopPostInput, RestoreUnderBottomLogo},
    .AfterUefiBoot = {},
    .ChangesSaved = {StoreSetupToggleFlag},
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
    .SetupCustomize = {ApplySetupCustomization},
    .PostScreenRedrawn = {SignalConsoleInputReady},
    .PostPointerPoll = {PollPointerDuringPost},
    .LeaveQuietBoot = {},
};
