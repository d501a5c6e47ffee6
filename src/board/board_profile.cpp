#include "board/board_profile.h"

#include "art/chrome.h"
#include "art/rgb.h"
#include "easymode/easy_settings.h"
#include "easymode/memory_profile_rules.h"
#include "forms/board_forms.h"
#include "post/boot_flow.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tools/dram/write_back.h"
#include "tools/profiles/profile_values.h"
#include "tools/rgb/rgb_layout.h"
#include "ui/board_pages.h"

namespace {

constexpr UINT16 MAIN_FORM = 0x29DA;

// The board's own settings beside `Setup`, under its GUID; easy mode's RAID mode is its first byte.
constexpr StringView PLATFORM_CONFIG = u"TavrikPlatformConfig";

// The forms that get an entry on the root page. A tab's form must be among them.
constexpr UINT16 ROOT_FORMS[] = {MAIN_FORM, 0x2712, 0x2715, 0x2716, 0x29DB, 0x2817,
                                 0x281A,    0x29EF, 0x29F2, 0x29F0, 0x29F6};

constexpr UINT16 USUAL_TABS[] = {MAIN_FORM, 0x29DB, 0x2817, 0x281A, 0x29EF, 0x29F2, 0x29F0, 0x29F6};

constexpr TabOrder TAB_ORDERS[] = {{BOOT_FLOW_NORMAL, USUAL_TABS}};

constexpr BoardFormName PAGES_WITHOUT_TAB[] = {{.FormId = 0x2710}, {"ACA9F304-21E2-4852-9875-7FF4881D67A5"_guid, 0}};

constexpr TabIcon Faces(Artwork atRest, Artwork hovered, Artwork chosen) {
    return {atRest, hovered, chosen};
}

// By the tab's position; the last is for any other.
constexpr TabIcon TAB_ICONS[] = {
    Faces(ART_TAB_MAIN, ART_TAB_MAIN_HOVER, ART_TAB_MAIN_CHOSEN),
    Faces(ART_TAB_OVERCLOCKING, ART_TAB_OVERCLOCKING_HOVER, ART_TAB_OVERCLOCKING_CHOSEN),
    Faces(ART_TAB_ADVANCED, ART_TAB_ADVANCED_HOVER, ART_TAB_ADVANCED_CHOSEN),
    Faces(ART_TAB_TOOL, ART_TAB_TOOL_HOVER, ART_TAB_TOOL_CHOSEN),
    Faces(ART_TAB_MONITOR, ART_TAB_MONITOR_HOVER, ART_TAB_MONITOR_CHOSEN),
    Faces(ART_TAB_SECURITY, ART_TAB_SECURITY_HOVER, ART_TAB_SECURITY_CHOSEN),
    Faces(ART_TAB_BOOT, ART_TAB_BOOT_HOVER, ART_TAB_BOOT_CHOSEN),
    Faces(ART_TAB_EXIT, ART_TAB_EXIT_HOVER, ART_TAB_EXIT_CHOSEN),
    Faces(ART_TAB_OTHER, ART_TAB_OTHER_HOVER, ART_TAB_OTHER_CHOSEN),
};

// By the value of SETUP_START_PAGE; the last is the favourites.
constexpr UINT16 START_FORMS[] = {MAIN_FORM, 0x29DB, 0x2817, 0x281A, 0x29EF, 0x29F0, 0x29F2, 0x29F6, 0x29B5};

// tRCD and tRP share a field, so the later one wins.
constexpr TimingField COMMON_DRAM_FIELDS[] = {
    {SETUP_DRAM_DATA_RATE, 0, UINT16_MAX, RoundDdrRate},
    {SETUP_DRAM_VOLTAGE, 0, UINT16_MAX, ToMillivolts},
    {SETUP_DRAM_TCL, 4, 31},
    {SETUP_DRAM_TRCD_TRP, 8, 63},
    {SETUP_DRAM_TRCD_TRP, 8, 63},
    {SETUP_DRAM_TRAS, 28, 64},
};

constexpr TimingField DDR3_FIELDS[] = {
    {SETUP_DRAM_COMMAND_RATE, 0, 2},
    {SETUP_DRAM_TWR, 5, 16, RoundWriteRecovery},
    {SETUP_DRAM_TRFC, 15, 1023},
    {SETUP_DRAM_TRRD, 4, 15},
};

constexpr TimingField DDR4_FIELDS[] = {
    {SETUP_DRAM_TRFC, 15, 1023},
    {SETUP_DRAM_TRRD_L, 4, 15},
    {SETUP_DRAM_TRRD_S, 4, 15},
    {SETUP_DRAM_TFAW, 10, 63},
};

constexpr ProfileVariable PROFILE_VARIABLES[] = {
    {SETUP_VARIABLE_NAME, SetupVariableGuid},  {u"UsbSupport", SetupVariableGuid},
    {PLATFORM_CONFIG, SetupVariableGuid},      {u"VEKZELSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid},
    {u"IntelSetup", SetupVariableGuid},        {u"TavrikEasySetup", BoardVariableGuid},
    {u"PNP0400_0_NV", LegacyPortVariableGuid}, {u"PNP0510_0_NV", LegacyPortVariableGuid},
    {u"PNP0501_0_NV", LegacyPortVariableGuid}, {u"PNP0501_1_NV", LegacyPortVariableGuid},
};

constexpr RaisedClock RAISED_CLOCKS[] = {
    {3300, 3200, 1032}, {3400, 3333, 1021}, {3500, 3467, 1010}, {3666, 3600, 1019},
    {3800, 3733, 1019}, {3900, 3867, 1009}, {4200, 4133, 1017}, {4266, 4133, 1032},
    {4300, 4133, 1041}, {4333, 4133, 1049}, {4366, 4133, 1057}, {4400, 4133, 1065},
};

// The strip hangs from its header by a cable; the chipset's place is on the board's picture.
constexpr RgbBoardTable RgbBoard(Point cable, Point strip, Point chipset) {
    return {
        .Board = ART_RGB_BOARD,
        .Strip = {ART_RGB_STRIP, cable},
        .LitStrip = {ART_RGB_STRIP_LIT, strip},
        .UnlitStrip = {ART_RGB_STRIP_UNLIT, strip},
        .Zones = {{
            {0, {ART_RGB_STRIP_OUTLINE, strip}, {ART_RGB_STRIP_GLOW, strip}, {ART_RGB_STRIP_HIGHLIGHT, strip}},
            {1,
             {ART_RGB_CHIPSET_OUTLINE, chipset},
             {ART_RGB_CHIPSET_GLOW, chipset},
             {ART_RGB_CHIPSET_HIGHLIGHT, chipset}},
        }},
    };
}

} // namespace

void PublishBoardProfile() {
    gBoardForms = {.RootForms = ROOT_FORMS};
    gBoardPages = {.TabOrders = TAB_ORDERS,
                   .PagesWithoutTab = PAGES_WITHOUT_TAB,
                   .TabIcons = TAB_ICONS,
                   .StartForms = START_FORMS};
    gBoardBootFlow = {.EnterSetupForm = MAIN_FORM};
    gDramTimingFields = {.Common = COMMON_DRAM_FIELDS, .Ddr3 = DDR3_FIELDS, .Ddr4 = DDR4_FIELDS};
    gProfileVariables = {.Table = PROFILE_VARIABLES};
    gEasyBoardVariables = {.PlatformConfig = {PLATFORM_CONFIG, 4},
                           .RaidMode{0},
                           .MemoryData = {u"NBPlatformData", 22},
                           .ProfilePresent{9}};
    gMemoryClocking = {
        .RaisedClocks = RAISED_CLOCKS, .FastestRateWithFixedTermination = 2400, .FastestRateWithPowerSaving = 2133};
    gRgbBoardTables = {.Standard = RgbBoard({65, 614}, {65, 650}, {252, 312}),
                       .Wide = RgbBoard({195, 885}, {195, 939}, {378, 468})};
}
