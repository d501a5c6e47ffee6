// Entering and leaving setup many times in one boot uses no more of the machine each time: pool, events and layers
// stay level, and setup stops making HII string ids once it has made those it reuses.
#include "graphics/graphic_screen_context.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/survival/survival_fixture.h"
#include "uefi/variable.h"
#include "ui/application.h"

namespace host {
namespace {

constexpr int ROUNDS = 100;

struct Use {
    UINTN PoolBytes;
    UINTN PoolBlocks;
    UINTN Events;
    UINTN Layers;
    UINTN StringsMade;

    friend bool operator==(const Use&, const Use&) = default;
};

void PrintTo(const Use& use, std::ostream* stream) {
    *stream << use.PoolBytes << " pool bytes in " << use.PoolBlocks << " blocks, " << use.Events << " events, "
            << use.Layers << " layers, " << use.StringsMade << " strings made";
}

class SetupCycles : public SurvivalTest {
protected:
    // A loader that fails, so that setup comes back after each boot.
    SetupCycles() {
        const Path disk = Path::Sata(1);
        Machine.AddDisk(disk).Put(u"\\LOADER.EFI", Machine.Images.Program([this](const auto&) {
            ++Boots;
            SetupWasLeft &= gApplication == nullptr;
            return EFI_NOT_FOUND;
        }));
        Machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE,
                              MakeLoadOption(u"Failing loader", disk.File(u"\\LOADER.EFI"), 1));
        SetBootOrder({1});
    }

    Use Measure() const {
        UINTN layers = 0;
        gGraphicScreenContext->Layers.ForEach([&](const Layer&) { ++layers; });
        return {Machine.Pool.LiveBytes(), Machine.Pool.LiveBlocks(), Machine.Events.OpenEvents(), layers,
                Machine.HiiStrings.Additions.Calls()};
    }

    // Saves nothing, boots, and is back when the loader has failed.
    void LeaveAndComeBack() {
        const int boots = Boots;
        // From the first tab, the last is one step to the left.
        Press({SCAN_LEFT});
        OpenTab("Exit");
        Open("Save Changes and Continue");
        Press({ENTER});
        ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return Boots > boots && gApplication != nullptr; })) << "no way back";
        Machine.Cpu.RunFor(Machine.Script.Pause);
    }

    int Boots = 0;
    bool SetupWasLeft = true;
};

TEST_F(SetupCycles, AHundredStaysInOneBootLeaveTheMachineAsTheFirstDid) {
    Begin(Place::ADVANCED_PAGES);
    // The first stay fills the caches of glyphs and texts.
    LeaveAndComeBack();
    const Use first = Measure();
    for (int round = 1; round < ROUNDS && !HasFatalFailure(); ++round) {
        LeaveAndComeBack();
    }
    EXPECT_EQ(Boots, ROUNDS);
    EXPECT_TRUE(SetupWasLeft);
    EXPECT_EQ(Measure(), first);
    std::printf("after %d stays: %s\n", ROUNDS, testing::PrintToString(Measure()).c_str());
}

} // namespace
} // namespace host
