/*
 * Takes the POST screen from the arrival of a display to the start of a boot, and checks the
 * picture, the texts drawn and the ACPI table that tells the operating system about the logo. A
 * test prepares the volume, the settings or the display and reads back pixels, log and
 * gPostStatus. Tables given to the simulated ACPI protocol land in gAcpiTables, which BgrtStatus()
 * reads. A logo must be in the volume before the start, or be drawn by calling DrawPostLogo()
 * again.
 */
#include "core/board_info.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "core/text_modes.h"
#include "driver/hook_table.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/logo_screen.h"
#include "graphics/video_modes.h"
#include "platform/board/settings.h"
#include "post/post_logo.h"
#include "post/sign_on.h"
#include "protocols/console_mode_table.h"
#include "protocols/easy_mode_strings.h"
#include "protocols/logo_badging.h"
#include "protocols/post_screen.h"
#include "strings/post.h"
#include "tests/host/support/bmp_file.h"
#include "tests/host/support/board_test.h"
#include "tests/host/support/samples.h"
#include "uefi/event.h"
#include "uefi/standard_protocols/acpi_table.h"
#include "uefi/text.h"
#include "uefi/variable.h"

#include <map>

namespace host {
namespace {

using Resolution = GraphicsDisplay::Resolution;

// Installed tables by key. Global, because the protocol's functions are lambdas without captures.
std::map<UINTN, ByteVector> gAcpiTables;
EFI_ACPI_TABLE_PROTOCOL gAcpi{[](auto*, const void* table, UINTN size, UINTN* key) EFIAPI {
                                  static UINTN lastKey = 0;
                                  gAcpiTables[*key = ++lastKey] = ToVector({static_cast<const UINT8*>(table), size});
                                  return EFI_SUCCESS;
                              },
                              [](auto*, UINTN key)
                                  EFIAPI { return gAcpiTables.erase(key) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND; }};

Buffer<> PlainBmp(Size size, Color color) {
    return BmpFileOf(AllocatePixels(size, color).value());
}

class PostScreen : public BoardTest {
public:
    PostScreen() { Machine.Handles.Install(gAcpi); }

    // Removing the file first makes the list replace the old sections instead of adding to them;
    // an empty list leaves no logo.
    void SetLogos(const std::vector<Bytes>& sections) {
        Machine.Volume.RemoveFile(LogoFileGuid);
        for (const Bytes section : sections) {
            Machine.Volume.AddRawSection(LogoFileGuid, section);
        }
    }

    // InstallPlatform() comes first, since the variable must exist before it can be read. The
    // whole variable is written back, so the other fields keep their values.
    void SetInSetup(SetupField<UINT8> field) {
        InstallPlatform();
        Buffer<> setup = ReadSetupVariable().value();
        field.Set(setup, 1);
        Machine.Variables.Set(SETUP_VARIABLE_NAME, SetupVariableGuid, setup);
    }

    // Into ReadySignals, for as long as the event lives.
    Event CountReadySignals() {
        return Event::OnGroup(
                   PostScreenReadyEventGroupGuid, [](EFI_EVENT, void* count) EFIAPI { ++*static_cast<int*>(count); },
                   &ReadySignals)
            .value();
    }

    // Of the one table, which must be sound.
    static int BgrtStatus() {
        // -1 matches neither state, so a missing or a second table fails the comparison.
        if (gAcpiTables.size() != 1) {
            return -1;
        }
        const ByteVector& table = gAcpiTables.begin()->second;
        // An ACPI table's bytes add up to 0 modulo 256. The status follows the 36-byte header and
        // the 2-byte version, hence offset 38.
        EXPECT_EQ(std::ranges::fold_left(table, 0, std::plus{}) % 256, 0);
        return table.at(38);
    }

    int ReadySignals = 0;
};

TEST_F(PostScreen, WaitsForADisplayWithAPathAndForInput) {
    const Event listener = CountReadySignals();
    InstallPlatform();
    const EFI_HANDLE display = Machine.Handles.HandlesWith(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid).front();
    // A display without a device path does not count: the status stays at POST_STATUS_START until
    // the protocol comes back with a path.
    Machine.Handles.Remove(EFI_DEVICE_PATH_PROTOCOL::Guid, display);
    auto* keyboard = std::exchange(gST->ConIn, nullptr);
    ASSERT_EQ(Start(), EFI_SUCCESS);
    EXPECT_EQ(gPostStatus, POST_STATUS_START);

    Machine.Handles.Install(*Machine.Handles.Find<EFI_GRAPHICS_OUTPUT_PROTOCOL>(),
                            Machine.Handles.InstallPath(Path::Pci(9)));
    EXPECT_EQ(gPostStatus, POST_STATUS_LOGO);
    EXPECT_FALSE(Machine.Log.Drew("Press F2"));
    EXPECT_EQ(ReadySignals, 0);

    gST->ConIn = keyboard;
    Machine.Handles.Install(*keyboard);
    // The second arrival must draw no second prompt and signal nothing more.
    Machine.Handles.Install(*keyboard);
    EXPECT_EQ(std::ranges::count(Machine.Log.DrawnTexts(), "Press F2 or DEL to run Setup."), 1);
    EXPECT_EQ(ReadySignals, 1);
}

// Telling the platform that the POST screen is up is the driver's own part: a board's rows for the logo and the redrawn
// screen cannot leave it out.
TEST_F(PostScreen, TheScreenIsReportedReadyWhateverTheBoardsLogoRows) {
    static HookTable hooks = HOOK_TABLE;
    hooks.DrawPostLogo = {DrawPostLogo};
    hooks.PostScreenRedrawn = {};
    const Event listener = CountReadySignals();
    InstallPlatform();
    ASSERT_EQ(Start(), EFI_SUCCESS);
    // Between Start() and ConnectConsoles(), so that the logo is already drawn by the changed
    // rows.
    SetHookTable(hooks);
    Machine.ConnectConsoles();
    ASSERT_EQ(gPostStatus, POST_STATUS_LOGO);
    EXPECT_EQ(ReadySignals, 1);
    EXPECT_EQ(PostManager().SwitchToPostScreen(), EFI_SUCCESS);
    EXPECT_EQ(gPostStatus, POST_STATUS_TEXT_SCREEN);
    EXPECT_EQ(ReadySignals, 2);
}

TEST_F(PostScreen, SignsOnOnlyWithASoundSection) {
    using namespace std::string_view_literals;
    using Lines = std::vector<std::string>;
    StartDriverAndConsoles();
    for (const auto& [section, lines] : {
             // The sv literals keep the zeros inside the text and add none at the end, which
             // leaves the endless section without a terminator. The first string of the sound
             // section is a format: four numbers fill the first four %x, while the fifth and the
             // %s come out empty. The second string comes out as it stands. The next three
             // sections draw nothing; with no section at all the built-in line appears.
             std::pair{"$SGN$\2..%x %x %x %x %x%s|\0%x\0"sv, Lines{"1 0 1 2026 |", "%x"}},
             {"$SGN$\1..old\0\0"sv, {}},
             {"$SGX$\2..odd\0\0"sv, {}},
             {"$SGN$\2..endless"sv, {}},
             {""sv, {"Version 1.00.0001. Copyright (C) 2026 Tavrik"}},
         }) {
        Machine.Volume.RemoveFile(SignOnFileGuid);
        if (!section.empty()) {
            Machine.Volume.AddSubtypeSection(SignOnFileGuid, SignOnSectionGuid, ElementBytes(section));
        }
        Machine.Log.Clear();
        ShowSignOn();
        EXPECT_EQ(Machine.Log.DrawnTexts(), lines);
    }
    FormatVersionStrings();
    EXPECT_TRUE(GetHiiString(OWN_STRINGS, STR_VERSION_LINE, "ru-RU")->starts_with(u"Версия 1.00.0001."));
}

TEST_F(PostScreen, LeavesTheKeysToANoticeAboutTheCmos) {
    ApplyBoardSettings("cmos_8230=165");
    StartDriverAndConsoles();
    EXPECT_TRUE(Machine.Log.Drew("Tavrik Reference Board UEFI P"));
    EXPECT_FALSE(Machine.Log.Drew("Press F2 or DEL"));
}

TEST_F(PostScreen, PlacesAndClipsAPicture) {
    StartDriverAndConsoles();
    Machine.Display.SetResolution(1920, 1080);
    const auto place = [](Size size, UINT32 placement, Point margin = {10, 20}) {
        return DrawImageOnScreen(PlainBmp(size, 0x123456), {ImagePlacement{placement}, margin}, false)->Area;
    };
    // Indexed by placement. For 300 x 200 on 1920 x 1080, right is 1920 - 300 - 10 = 1610, bottom
    // is 1080 - 200 - 20 = 860 and the middle of the width is 810. Placement 8 puts the picture's
    // middle at row 412, about 38.2 percent down and not at half the height. Placement 9 falls
    // back to the top left.
    const Point origins[] = {{10, 20},   {810, 20}, {1610, 20}, {1610, 440}, {1610, 860},
                             {810, 860}, {10, 860}, {10, 440},  {810, 312},  {10, 20}};
    for (UINT32 placement = 0; placement < std::size(origins); ++placement) {
        EXPECT_EQ(place({300, 200}, placement), Rect::At(origins[placement], {300, 200})) << placement;
        EXPECT_EQ(Machine.Display.At(origins[placement].X, origins[placement].Y), 0x123456U);
    }
    // A picture this wide is centred at half the height: (1080 - 2) / 2 = 539.
    EXPECT_EQ(place({769, 2}, PLACE_CENTER), (Rect{575, 539, 769, 2}));
    // Centring gives x = (1920 - 2000) / 2 = -40, and the margin gives y = -4; what is off the
    // screen is cut, leaving 1920 x 5.
    EXPECT_EQ(place({2000, 9}, PLACE_TOP, {0, -4}), (Rect{0, 0, 1920, 5}));
    // 1920 - 9 - INT32_MIN does not fit 32 bits. It must not wrap round to a place on the screen,
    // so the area is empty.
    EXPECT_EQ(place({9, 9}, PLACE_BOTTOM_RIGHT, {INT32_MIN, INT32_MAX}), Rect{});

    Machine.Display.SetResolution(640, 480);
    EXPECT_EQ(DrawImageOnScreen(PlainBmp({1900, 500}, 1), {}, true)->Area, (Rect{0, 0, 1900, 500}));
}

// A GIF is decoded apart from the other formats, for its animation, and warned of all the same.
TEST_F(PostScreen, WarnsWhyALogoDoesNotDecode) {
    StartDriverAndConsoles();
    for (const auto& [sample, warning] :
         {std::pair{"gif/refused_undefined_code", "A GIF image does not decode: undefined code (EFI_UNSUPPORTED)"},
          std::pair{"png/refused_copy_before_start", "A PNG image does not decode: distance too far back"}}) {
        Machine.Log.Clear();
        const std::vector<UINT8> file = ReadSample(sample);
        EXPECT_TRUE(IsError(DrawImageOnScreen(Buffer<>::CopyOf(Bytes{file}).value(), {}, false).Status())) << sample;
        EXPECT_TRUE(Machine.Log.Contains(warning)) << Machine.Log.Text;
    }
}

TEST_F(PostScreen, TakesTheMonitorsResolution) {
    StartDriverAndConsoles();
    std::array<UINT8, 128> edid{};
    // The first detailed timing starts at byte 54. The width is 0x780 = 1920 from byte 56 and the
    // high half of byte 58, the height 0x438 = 1080 from byte 59 and the high half of byte 61. The
    // low 1 of 0x71 belongs to the blanking and must be masked off.
    edid[56] = 0x80, edid[58] = 0x71, edid[59] = 0x38, edid[61] = 0x40;
    EFI_EDID_ACTIVE_PROTOCOL active{edid.size(), edid.data()};
    Machine.Handles.Install(active);
    const auto chosen = [&] {
        Machine.Display.SetResolution(800, 600);
        Ignore(SetPreferredGraphicsMode());
        return Machine.Display.Size();
    };
    EXPECT_EQ(chosen(), (Resolution{800, 600})) << "no preferred timing";
    // Bit 1 of byte 24 says that the first timing is the preferred one.
    edid[24] = 2;
    EXPECT_EQ(chosen(), (Resolution{1920, 1080}));
    // Byte 61, with the height's high bits, now lies just past the end, so the timing is not used
    // and 1024 x 768 is taken.
    active.SizeOfEdid = 61;
    EXPECT_EQ(chosen(), (Resolution{1024, 768})) << "cut off";
    active.SizeOfEdid = 128;
    edid[56] = 0x81;
    EXPECT_EQ(chosen(), (Resolution{1024, 768})) << "no such mode";
}

TEST_F(PostScreen, ChoosesATextModeForTheGrid) {
    StartDriverAndConsoles();
    const auto chosen = [&](std::vector<TextConsole::GridSize> modes) {
        Machine.Console.SetModes(std::move(modes));
        SetScreenGrid({128, 40});
        SetConsoleTextMode();
        return Machine.Console.State.Mode;
    };
    // An exact fit wins, and the 0 x 0 mode still counts in the numbering. Without one, 100 x 31
    // is taken over 80 x 50, and with neither, mode 0 remains.
    EXPECT_EQ(chosen({{80, 25}, {0, 0}, {100, 31}, {128, 40}}), 3);
    EXPECT_EQ(chosen({{80, 25}, {80, 50}, {100, 31}}), 2);
    EXPECT_EQ(chosen({{80, 25}, {80, 50}}), 0);

    const ConsoleModeEntry table[] = {{0, {}, 800, 600}, {1, {}, 1920, 1200}, {2, {}, 1920, 1080}};
    ConsoleWithModeTable console{*gST->ConOut, ConsoleWithModeTable::SIGNATURE, {}, table};
    Machine.Handles.Install(console);
    EXPECT_EQ(chosen({{80, 25}, {240, 63}, {128, 40}}), 2);
    // The same three modes now give 240 x 63: the setup field outranks the exact fit to the grid.
    SetInSetup(SETUP_FULL_HD);
    EXPECT_EQ(chosen({{80, 25}, {240, 63}, {128, 40}}), 1);
}

// Sections is the number of logos in the volume, Drawn the index of the one that must appear.
struct Variant {
    const char* Name;
    std::string_view Language;
    std::string_view Board;
    UINTN Sections;
    UINT32 Drawn;
};

class LogoVariant : public PostScreen, public testing::WithParamInterface<Variant> {};

TEST_P(LogoVariant, SuitsTheMachine) {
    ApplyBoardSettings(GetParam().Board);
    SetInSetup(SETUP_MEMORY_PROFILE_LOGO);
    Machine.Variables.Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(GetParam().Language));
    SetLogos({});
    for (UINT32 section = 0; section < GetParam().Sections; ++section) {
        // The colour carries the section's index, so a single pixel tells which logo was drawn.
        Machine.Volume.AddRawSection(LogoFileGuid, PlainBmp({4, 4}, 0x100 + section));
    }
    StartDriverAndConsoles();
    EXPECT_EQ(Machine.Display.At(512, 293), 0x100 + GetParam().Drawn);
}

// A memory profile leads to section 4 and comes before the language; without profiles Chinese gets
// section 2. The other boards, and a volume too short for section 4, end at section 0.
INSTANTIATE_TEST_SUITE_P(Of, LogoVariant,
                         testing::Values(Variant{"MemoryProfile", "zh-chs", "", 6, 4},
                                         Variant{"Chinese", "zh-chs", "memory_profiles=0", 6, 2},
                                         Variant{"ThreeModules", "en-US", "dimm_0=4096", 6, 0},
                                         Variant{"LargeModules", "en-US", "dimm_1=16384", 6, 0},
                                         Variant{"LowPowerProcessor", "en-US", "cpu_brand=i5-6600T", 6, 0},
                                         Variant{"Missing", "zh-chs", "", 2, 0}),
                         [](const auto& info) { return std::string{info.param.Name}; });

TEST_F(PostScreen, TheTableFollowsTheLogoThroughBootsAndSetup) {
    StartDriverAndConsoles();
    EXPECT_EQ(BgrtStatus(), 1);
    EXPECT_EQ(gLogoResolution, (Size{1024, 768})) << "for a boot after setup, which puts that mode back";
    const auto bottomIsBlank = [&] {
        return std::ranges::all_of(Machine.Display.Pixels().last(1024 * 64), std::logical_not{});
    };
    EXPECT_FALSE(bottomIsBlank());
    EXPECT_EQ(RestoreUnderBottomLogo(), EFI_SUCCESS);
    EXPECT_TRUE(bottomIsBlank());

    PowerOn();
    Press({SCAN_DELETE});
    // Setup has covered the logo: the table stays installed but no longer claims that the picture
    // is shown.
    EXPECT_EQ(BgrtStatus(), 0);
    UninstallBgrt();
    EXPECT_TRUE(gAcpiTables.empty());
    InstallBgrtForLegacyBoot();
    EXPECT_EQ(InvalidateBgrt(), EFI_SUCCESS);
    EXPECT_EQ(BgrtStatus(), 0);
}

TEST_F(PostScreen, ABoardWithoutAHandlerGetsThePlainLogo) {
    SetLogos({});
    StartDriverAndConsoles();
    EXPECT_TRUE(gAcpiTables.empty());
    SetLogos({PlainBmp({3, 2}, 0xABCDEF)});
    DrawPostLogo();
    ASSERT_EQ(BgrtStatus(), 1);
    EXPECT_EQ(gLogoResolution, (Size{1024, 768}));
    // Offset 40 holds the address of the picture, a BMP file with 54 bytes of headers. Three
    // pixels of 3 bytes make 9, padded to rows of 12.
    const auto* bmp = reinterpret_cast<const UINT8*>(*ByteReader{gAcpiTables.begin()->second}.ReadAt<UINT64>(40));
    const ByteReader file{{bmp, 54 + 2 * 12}};
    EXPECT_EQ(*file.ReadAt<UINT32>(2), 54U + 2 * 12);
    EXPECT_EQ(*file.ReadAt<UINT32>(34), 2U * 12);
    // Pixels lie as blue, green, red: byte 8 of a row is the third pixel's red, followed by three
    // zero bytes.
    EXPECT_EQ(*file.ReadAt<UINT32>(54 + 12 + 8), 0xABU) << "the last red, and the padding";
}

// One badge in the top right corner.
LogoBadgingProtocol gBadge{[](auto*, UINT32 instance, LogoBadge* badge) EFIAPI {
    if (instance != 0) {
        return EFI_NOT_FOUND;
    }
    Buffer<> file = PlainBmp({2, 2}, 0x123456);
    *badge = {.FileSize = file.size(), .Placement = PLACE_TOP_RIGHT};
    // The size was read before Release() gives the buffer up. From here on the receiver of the
    // badge owns the memory.
    badge->File = file.Release();
    return EFI_SUCCESS;
}};

TEST_F(PostScreen, BadgesAloneAreNoBootLogo) {
    SetLogos({});
    StartDriverAndConsoles();
    Machine.Handles.Install(gBadge);
    DrawPostLogo();
    EXPECT_EQ(Machine.Display.At(1022, 0), 0x123456U);
    EXPECT_TRUE(gAcpiTables.empty());

    SetLogos({PlainBmp({3, 2}, 0xABCDEF)});
    DrawPostLogo();
    ASSERT_EQ(BgrtStatus(), 1);
    // Offset 52 is the picture's top row. The reported picture reaches up to the badge in row 0;
    // the logo alone would start far lower.
    EXPECT_EQ(*ByteReader{gAcpiTables.begin()->second}.ReadAt<UINT32>(52), 0U) << "the badge is in the picture";
}

TEST_F(PostScreen, AnAnimatedLogoLoopsUntilTheBootBegins) {
    SetLogos({ReadSample("gif/animated")});
    StartDriverAndConsoles();
    EXPECT_EQ(BgrtStatus(), 0);
    const auto row = [&] { return std::pair{Machine.Display.At(510, 293), Machine.Display.At(511, 293)}; };
    constexpr UINT32 RED = 0xFF0000;
    constexpr UINT32 GREEN = 0x00FF00;
    constexpr UINT32 BLUE = 0x0000FF;
    // The waits add up to 200, 300, 420 and 520 ms. The last look finds the first picture again,
    // so the animation has begun anew.
    for (const auto& [wait, shown] : {std::pair{200ms, std::pair{RED, GREEN}},
                                      {100ms, {BLUE, GREEN}},
                                      {120ms, {RED, RED}},
                                      {100ms, {RED, GREEN}}}) {
        Machine.Cpu.RunFor(wait);
        EXPECT_EQ(row(), shown);
    }
    const UINTN events = Machine.Events.OpenEvents();
    // Nothing but the status changes here, and within the next second the animation blanks its
    // pixels and closes its one event.
    gPostStatus = POST_STATUS_BOOTING;
    Machine.Cpu.RunFor(1s);
    EXPECT_EQ(row(), std::pair(0U, 0U));
    EXPECT_EQ(Machine.Events.OpenEvents(), events - 1);
}

TEST_F(PostScreen, AnAnimatedLogoDoesNotWipeSetup) {
    SetLogos({ReadSample("gif/animated")});
    PowerOn();
    Press({SCAN_DELETE});
    ASSERT_TRUE(WaitForText("Exit"));
    // Longer than one round of the animation, so a logo still running would have drawn over setup.
    // The point at 510, 293 lies where it draws.
    Machine.Cpu.RunFor(1s);
    const ConstSurface shown = gGraphicScreenContext->ShownBuffer;
    for (const Point point : {Point{5, 5}, Point{510, 293}, Point{1000, 700}}) {
        EXPECT_EQ(Machine.Display.At(point.X, point.Y), shown.At(point)->Rgb());
    }
}

TEST_F(PostScreen, ADriverWritesOnTheLogoScreen) {
    StartDriverAndConsoles();
    // A blank shows just the background colour. With a margin of 5 its last column is 1024 - 6,
    // and the next one stays black.
    EXPECT_EQ(PostManager().ShowTextImage(u" ", 5, 6, PLACE_TOP_RIGHT, 0xFFFFFF, 0x0000FF), EFI_SUCCESS);
    EXPECT_EQ(Machine.Display.At(1024 - 6, 6), 0x0000FFU);
    EXPECT_EQ(Machine.Display.At(1024 - 5, 6), 0U);
}

TEST_F(PostScreen, TheBoardDescribesItsMemoryInEveryLanguage) {
    StartDriverAndConsoles();
    const auto* texts = Machine.Handles.Find<EasyModeStringsProtocol>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(GetHiiString(texts->Strings, texts->SlotTexts[1]), u"DIMM_A2: 8192 MB (DDR4-2133)");
    EXPECT_EQ(GetHiiString(texts->Strings, texts->ProfileTexts[0]), u"DDR4-3200 16-18-18-38");
    EXPECT_EQ(GetHiiString(texts->Strings, texts->MemoryTexts[0], "zh-cht"), u"記憶體總量: 16384 MB");
}

} // namespace
} // namespace host
