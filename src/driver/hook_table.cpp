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
#include "boot/drive_names.h"
#include "boot_menus/boot_select_popup.h"
#include "boot_menus/boot_slots.h"
#include "core/color_scheme.h"
#include "core/encode_password.h"
#include "core/key_actions.h"
#include "easymode/favorites/favorites.h"
#include "graphics/pointer_action.h"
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

// Handlers run in the order in which they stand. A hook that has any no longer runs its caller's default, so the table
// holds only what a board may replace: what the driver itself must do at a hook point, it does around the hook.
//   board    the board maker's handlers; a port to another board lists its own, or none.
//   default  the caller's own default, named so that the table shows what runs; a port may put another in its place.
//   empty    the caller's default runs.
constexpr HookTable HOOK_TABLE{
    .DrawPostLogo = {DetectCpuOcPreset, DrawBoardLogo}, // board
    .PostMessages = {RegisterMebxHotKey, RegisterRemoteAssistHotKey, InstallDramTimingLauncher, CheckPostStateRecord,
                     ShowPostBanner, CheckRemoteSetupRequest, RegisterSetupToggleKey}, // board
    // It asks for the administrator's password itself; the driver's check after the row then finds someone logged in.
    .EnterSetup = {ClearCmosToken8300, ApplyPasswordHotKeyPolicy, SetSioCpuValue, UnregisterMeHotKeys,
                   CacheSetupVariables, AnnotateBootOptionNames, PublishBootDeviceSlots, InstallDriverCopyProtocol,
                   InstallFanTuningProtocol, InstallRgbLedScreenProtocol, InitFavorites}, // board
    .PostComplete = {SetSioTjMax, CheckRemoteBootState, OfferBootDeviceSlots},            // board
    .BrowserStart = {},
    .PostManagerHandShake = {ShowCmosNotices, zFlashPostManagerHandShakeHook, SetBootManagerForRemoteBoot,
                             BootFailurePrompt, CheckBootFailureSetupRequest}, // board
    .KeyToAction = {KeyToAction},                                              // default
    .PollPostKeys = {PollPostKeys},                                            // default
    .BeforeLegacyBoot = {ClearLegacyRsdpCopy},                                 // board
    .AfterLegacyBoot = {},
    .BeforeUefiBoot = {InitBoardLibrary, CopyBoardIdToLegacyRegion, NotifyBoardBeforeBoot,
                       RestoreUnderBottomLogo}, // board
    .AfterUefiBoot = {NotifyBoardAfterBoot},    // board
    .ChangesSaved = {MirrorEpVariable, CountSetupSaves, ApplyBclkAfterSave, SaveFavorites,
                     StoreSetupToggleFlag},                              // board
    .DefaultsLoaded = {ComputeSecureVarPresent, CopyBoardValuesToSetup}, // board
    .PostWaitLoop = {},
    .BootFlowAction1 = {},
    .BootFlowAction2 = {},
    .BootFlowAction3 = {ApplyCpuOcPreset}, // board
    .BootFlowAction4 = {},
    .EncodePassword = {EncodePassword}, // default
    .GetColors = {GetDefaultColors},    // default
    .UnhandledKey = {},
    .UserDefaultsRestored = {},
    .DefaultCachesLoaded = {},
    .ChangesDiscarded = {ComputeSecureVarPresent}, // board
    .QuestionChanged = {},
    .ShowBootMenu = {ShowBootSelectPopup},  // board
    .BootMenuChoice = {BootBbsPopupChoice}, // board
    .LoadDefaults = {ImportRstConfig},      // board
    .BeforeReset = {InitCpuClockSettings},  // board
    .PointerToAction = {PointerToAction},   // default
    .BootFromMenu = {},
    .PostScreenReady = {},
    .SetupCustomize = {PrepareBoardSetupData, InstallUserProfileProtocol, RegisterProfileDiskFunctions}, // board
    .PostScreenRedrawn = {},
    .PostPointerPoll = {PollPointerDuringPost}, // default
    .LeaveQuietBoot = {},
};
