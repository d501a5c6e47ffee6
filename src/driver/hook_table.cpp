#include "driver/hook_table.h"

#include "board/base_clock.h"
#include "board/before_boot.h"
#include "board/board_logo.h"
#include "board/boot_failure.h"
#include "board/cmos_notices.h"
#include "board/cpu_oc_presets.h"
#include "board/cpu_straps.h"
#include "board/cpu_temperature_limit.h"
#include "board/me_hot_keys.h"
#include "board/remote_boot.h"
#include "board/saved_settings.h"
#include "board/secure_boot_keys.h"
#include "board/setup_defaults.h"
#include "boot/boot_now_list.h"
#include "boot/boot_select_popup.h"
#include "boot/boot_slots.h"
#include "boot/drive_names.h"
#include "boot/launch.h"
#include "core/color_scheme.h"
#include "core/encode_password.h"
#include "core/key_actions.h"
#include "easymode/favorites/favorites.h"
#include "forms/setup_commands.h"
#include "graphics/pointer_action.h"
#include "post/boot_flow.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/post_logo.h"
#include "post/setup_toggle.h"
#include "post/sign_on.h"
#include "tools/dram/dram_timing_editor.h"
#include "tools/driver_copy/driver_copy.h"
#include "tools/fan/fan_tuning.h"
#include "tools/flash/flash_utility.h"
#include "tools/profiles/user_profiles.h"
#include "tools/rgb/rgb_tool.h"
#include "ui/login.h"
#include "ui/page_tree.h"

// Handlers run in the order in which they stand. A hook that has any no longer runs its caller's default, so a row that
// wants the default names it.
constexpr HookTable HOOK_TABLE{
    .DrawPostLogo = {DetectCpuOcPreset, DrawBoardLogo, SignalConsoleInputReady},
    .PostMessages = {RegisterMebxHotKey, RegisterRemoteAssistHotKey, InstallDramTimingLauncher, CheckPostStateRecord,
                     ShowPostBanner, CheckRemoteSetupRequest, RegisterSetupToggleKey},
    .EnterSetup = {ClearCmosToken8300, ApplyPasswordHotKeyPolicy, SetSioCpuValue, UnregisterMeHotKeys,
                   CacheSetupVariables, AnnotateBootOptionNames, PublishBootDeviceSlots, InstallDriverCopyProtocol,
                   InstallFanTuningProtocol, InstallRgbLedScreenProtocol, InitFavorites},
    .PostComplete = {SetSioTjMax, CheckRemoteBootState, OfferBootDeviceSlots},
    .BrowserStart = {HandleOsIndications, InstallPostKeyPollProtocol},
    .PostManagerHandShake = {ShowCmosNotices, zFlashPostManagerHandShakeHook, SetBootManagerForRemoteBoot,
                             BootFailurePrompt, CheckBootFailureSetupRequest},
    .KeyToAction = {KeyToAction},
    .PollPostKeys = {PollPostKeys},
    .BeforeLegacyBoot = {ClearLegacyRsdpCopy},
    .AfterLegacyBoot = {},
    .BeforeUefiBoot = {StopPostInput, InitBoardLibrary, CopyBoardIdToLegacyRegion, NotifyBoardBeforeBoot,
                       RestoreUnderBottomLogo},
    .AfterUefiBoot = {NotifyBoardAfterBoot},
    .ChangesSaved = {MirrorEpVariable, CountSetupSaves, ApplyBclkAfterSave, SaveFavorites, StoreSetupToggleFlag},
    .DefaultsLoaded = {ComputeSecureVarPresent, CopyBoardValuesToSetup},
    .PostWaitLoop = {},
    .BootFlowAction1 = {},
    .BootFlowAction2 = {},
    .BootFlowAction3 = {ApplyCpuOcPreset},
    .BootFlowAction4 = {},
    .EncodePassword = {EncodePassword},
    .GetColors = {GetDefaultColors},
    .UnhandledKey = {},
    .UserDefaultsRestored = {},
    .DefaultCachesLoaded = {},
    .ChangesDiscarded = {ComputeSecureVarPresent},
    .QuestionChanged = {},
    .ShowBootMenu = {ShowBootSelectPopup},
    .BootMenuChoice = {BootBbsPopupChoice},
    .LoadDefaults = {ForwardLoadDefaults, ImportRstConfig},
    .BeforeReset = {InitCpuClockSettings},
    .PointerToAction = {PointerToAction},
    .BootFromMenu = {},
    .PostScreenReady = {},
    .SetupCustomize = {ApplySetupCustomization, PrepareBoardSetupData, InstallUserProfileProtocol,
                       RegisterProfileDiskFunctions},
    .PostScreenRedrawn = {SignalConsoleInputReady},
    .PostPointerPoll = {PollPointerDuringPost},
    .LeaveQuietBoot = {},
};
