// The main journeys with the first, then the second, then every further allocation, variable write or file write
// failing in turn, until a journey no longer reaches the failing call. Each attempt must end in what the user is told:
// a change that was kept, or an error on the screen, and never a success that did not happen.
//
// ./test fails only every SURVIVAL_STRIDE-th call, 10 unless the environment says otherwise; SURVIVAL_STRIDE=1 fails
// each in turn.
#include "forms/form_database.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/host/survival/survival_fixture.h"
#include "ui/application.h"

#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace host {
namespace {

constexpr UINTN MOST_CALLS = 20000;
constexpr UINTN DEFAULT_STRIDE = 10;
constexpr unsigned SECONDS_PER_PROCESS = 100;
constexpr UINTN C_STATES = SETUP_CPU_C_STATES.Offset;

UINTN Stride() {
    const char* text = std::getenv("SURVIVAL_STRIDE");
    return text != nullptr ? std::max(1ULL, std::strtoull(text, nullptr, 10)) : DEFAULT_STRIDE;
}

// SURVIVAL_FIRST_CALL=n starts a sweep at the nth call, to repeat a failure at once.
UINTN FirstCall() {
    const char* text = std::getenv("SURVIVAL_FIRST_CALL");
    return text != nullptr ? std::max(1ULL, std::strtoull(text, nullptr, 10)) : 1;
}

class FaultSweep : public SurvivalTest {
protected:
    // Fails the nth call of `fault` during `attempt`, for n = 1, 2, ... until an attempt trips no fault. `prepare`
    // runs first each time, without the fault. The attempt checks what it can see; a failure names n.
    template <typename Prepare, typename Attempt>
    void Sweep(Fault& fault, Prepare prepare, Attempt attempt) {
        for (UINTN nth = FirstCall(); nth < MOST_CALLS; nth += Stride()) {
            SCOPED_TRACE("call " + std::to_string(nth) + " failed");
            prepare();
            fault.FailNth(nth);
            attempt();
            const bool tripped = fault.Tripped();
            fault.Clear();
            if (testing::Test::HasFatalFailure() || !tripped || Machine.Cpu.HasStopped()) {
                ASSERT_FALSE(Machine.Cpu.HasStopped()) << "the machine stopped";
                return;
            }
        }
        FAIL() << "the sweep does not end";
    }

    // The same for a journey whose success resets the machine: it runs in a process of its own, from `begin`, up to
    // the first reset, and the next process goes on from the call after the one that failed then.
    // `after` gives the call to fail after a given one. A journey that starts at power-on has one attempt to a process.
    template <typename Begin, typename Prepare, typename Attempt>
    void SweepAcrossResets(
        Fault& fault, Begin begin, Prepare prepare, Attempt attempt,
        UINTN (*after)(UINTN) = [](UINTN nth) { return nth + Stride(); }, bool fromPowerOn = false) {
        for (UINTN first = FirstCall(); first < MOST_CALLS;) {
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                alarm(SECONDS_PER_PROCESS);
                begin();
                UINTN nth = first;
                bool tripped = false;
                for (; nth < MOST_CALLS && !HasFatalFailure(); nth = after(nth)) {
                    SCOPED_TRACE("call " + std::to_string(nth) + " failed");
                    prepare();
                    fault.FailNth(nth);
                    attempt();
                    tripped = fault.Tripped();
                    fault.Clear();
                    if (!tripped || Machine.Cpu.HasStopped() || fromPowerOn) {
                        break;
                    }
                }
                const bool goesOn = tripped && (Machine.Cpu.HasStopped() || fromPowerOn);
                const UINTN next = goesOn ? after(nth) : MOST_CALLS;
                const ssize_t written = write(report[1], &next, sizeof(next));
                std::fflush(nullptr);
                _exit(HasFailure() || written != sizeof(next) || __lsan_do_recoverable_leak_check() != 0 ? 1 : 0);
            }
            close(report[1]);
            UINTN next = MOST_CALLS;
            const bool heard = read(report[0], &next, sizeof(next)) == sizeof(next);
            close(report[0]);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(heard && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "from call " << first;
            first = next;
        }
    }

    // Every variable of the cache, as it is being edited.
    static std::vector<ByteVector> Edited() {
        std::vector<ByteVector> values;
        for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
            values.emplace_back(ToVector(gCurrentValues.Value(index)));
        }
        return values;
    }

    // Back to values that Edited gave, by the cache and not by the user.
    static void EditAs(const std::vector<ByteVector>& values) {
        for (UINT32 index = 0; index < values.size(); ++index) {
            if (!values[index].empty()) {
                ASSERT_EQ(gCurrentValues.Assign(index, values[index]), EFI_SUCCESS);
            }
        }
    }

    ByteVector StoredSetup() const { return Machine.Variables.Get(u"Setup", SetupVariableGuid); }
    UINT8 StoredSetup(UINTN offset) const { return Machine.Variables.Get(u"Setup", SetupVariableGuid).at(offset); }
    static UINT8 EditedSetup(UINTN offset) {
        return static_cast<UINT8>(*GetQuestionNumber(VAR_INDEX_SETUP, offset, 1));
    }
    static void Edit(UINTN offset, UINT8 value) {
        ASSERT_EQ(SetQuestionNumber(VAR_INDEX_SETUP, offset, 1, value), EFI_SUCCESS);
    }

    // The prompts of the rows that take the focus, from the top.
    std::vector<std::string> FocusablePrompts() {
        std::vector<std::string> prompts;
        Press({SCAN_HOME});
        while (!std::ranges::contains(prompts, FocusedPrompt())) {
            prompts.push_back(FocusedPrompt());
            Press({SCAN_DOWN});
        }
        return prompts;
    }

    // A message box stays up once its buttons are drawn; its text may be missing if only that could not be drawn.
    bool IsBoxUp() const { return Machine.Log.Drew("Ok") || (Machine.Log.Drew("Yes") && Machine.Log.Drew("No")); }

    // Presses the key and says yes to the question that it asks; false when it asks none.
    bool PressAndConfirm(const Key& key) {
        Press({key});
        const bool asked = IsBoxUp();
        if (asked) {
            Press({ENTER});
        }
        return asked;
    }

    // Closes the notice that a failure leaves, so that the next attempt starts where this one did.
    void DismissNotice() {
        if (IsBoxUp()) {
            Press({ENTER});
        }
    }
};

TEST_F(FaultSweep, SavingIsEitherDoneOrReported) {
    Begin(Place::ADVANCED_PAGES);
    OpenTab("Exit");
    for (Fault* fault : {&Machine.Pool.Allocations, &Machine.Variables.Writes}) {
        UINT8 wanted = 0;
        const auto edit = [&] {
            wanted = StoredSetup(C_STATES) ^ 1;
            Edit(C_STATES, wanted);
            Focus("Save Changes");
        };
        Sweep(*fault, edit, [&] {
            const bool asked = PressAndConfirm(ENTER);
            const bool reported = IsBoxUp();
            DismissNotice();
            // A question that cannot be drawn is not asked, and then nothing happens. A save that fails for another
            // variable may still have written this one.
            const bool stored = StoredSetup(C_STATES) == wanted;
            EXPECT_TRUE(asked || !stored);
            EXPECT_TRUE(!asked || reported || stored) << "a failed save passes for a success";
            EXPECT_EQ(EditedSetup(C_STATES), wanted) << "the change is lost";
        });
    }
}

TEST_F(FaultSweep, APageIsShownWithAllItsRows) {
    // The Exit page is made anew each time that it is shown. One that cannot be made whole leaves the last one up.
    Begin(Place::ADVANCED_PAGES);
    OpenTab("Exit");
    const auto whole = FocusablePrompts();
    ASSERT_GT(whole.size(), 5);
    for (UINTN nth = FirstCall(); nth < MOST_CALLS; nth += Stride()) {
        SCOPED_TRACE("call " + std::to_string(nth) + " failed");
        Press({SCAN_LEFT});
        Machine.Pool.Allocations.FailNth(nth);
        Press({SCAN_RIGHT});
        const bool tripped = Machine.Pool.Allocations.Tripped();
        Machine.Pool.Allocations.Clear();
        ASSERT_EQ(PageTitle(), "Exit");
        ASSERT_EQ(FocusablePrompts(), whole) << "a row is missing";
        if (!tripped) {
            return;
        }
    }
}

TEST_F(FaultSweep, AnEditByKeysIsEitherSavedOrReported) {
    // A choice from its list, a typed number and a switch turned by a key, each with what it gives from the value that
    // setup is entered with.
    struct Change {
        const char* Prompt;
        std::vector<Key> Keys;
        UINTN Offset;
        UINTN Width;
        UINT64 Wanted;

        UINT64 In(Bytes variable) const {
            UINT64 value = 0;
            __builtin_memcpy(&value, variable.subspan(Offset, Width).data(), Width);
            return value;
        }
    };
    const Change changes[] = {
        {"DRAM Reference Clock", {ENTER, SCAN_DOWN, ENTER}, SETUP_DRAM_REFERENCE_CLOCK.Offset, 1, 1},
        {"DRAM Frequency", {u'2', u'4', u'0', u'0', ENTER}, SETUP_DRAM_DATA_RATE.Offset, 2, 2400},
        {"DRAM Power Saving", {u'+'}, SETUP_DRAM_POWER_SAVING.Offset, 1, 0},
    };
    constexpr std::string_view PAGE = "DRAM Configuration";
    std::vector<ByteVector> entered;
    ByteVector before;
    // A save resets the machine, and so most attempts need a power-on of their own.
    const auto sparsely = [](UINTN nth) { return nth + Stride() * 40; };
    for (Fault* fault : {&Machine.Pool.Allocations, &Machine.Variables.Writes}) {
        SweepAcrossResets(
            *fault,
            [&] {
                Begin(Place::ADVANCED_PAGES);
                OpenTab("Overclock");
                entered = Edited();
                for (const Change& change : changes) {
                    ASSERT_NE(change.In(entered[VAR_INDEX_SETUP]), change.Wanted) << change.Prompt;
                }
            },
            [&] {
                if (PageTitle() == PAGE) {
                    Press({SCAN_ESC});
                }
                EditAs(entered);
                before = StoredSetup();
                Focus(PAGE);
            },
            [&] {
                Press({ENTER});
                if (PageTitle() != PAGE) {
                    DismissNotice();
                    return;
                }
                for (const Change& change : changes) {
                    Focus(change.Prompt);
                    Press(change.Keys);
                    const UINT64 value = change.In(Edited()[VAR_INDEX_SETUP]);
                    EXPECT_TRUE(value == change.In(entered[VAR_INDEX_SETUP]) || value == change.Wanted)
                        << change.Prompt << " holds " << value;
                }
                const ByteVector edited = Edited()[VAR_INDEX_SETUP];
                const bool asked = PressAndConfirm(SCAN_F10);
                const ByteVector stored = StoredSetup();
                if (Machine.Cpu.HasStopped()) {
                    EXPECT_EQ(stored, edited) << "the machine restarts with settings that were not saved";
                    return;
                }
                const bool reported = IsBoxUp();
                DismissNotice();
                EXPECT_TRUE(fault->Tripped()) << "an edit is not saved although nothing failed";
                EXPECT_TRUE(!asked || reported) << "a failed save says nothing";
                EXPECT_TRUE(stored == before || stored == edited) << "the settings were saved in part";
                EXPECT_EQ(Edited()[VAR_INDEX_SETUP], edited) << "the changes are lost";
            },
            fault == &Machine.Pool.Allocations ? +sparsely : [](UINTN nth) { return nth + Stride(); });
    }
}

TEST_F(FaultSweep, DefaultsAreEitherLoadedOrReported) {
    Begin(Place::ADVANCED_PAGES);
    OpenTab("Exit");
    Edit(C_STATES, 0);
    Focus("Save Changes");
    Press({ENTER, ENTER});
    ASSERT_EQ(StoredSetup(C_STATES), 0);
    Press({SCAN_F9, ENTER});
    const auto defaults = Edited();
    ASSERT_EQ(EditedSetup(C_STATES), 1);
    Sweep(
        Machine.Pool.Allocations, [&] { Press({SCAN_F7, ENTER}); },
        [&] {
            const bool asked = PressAndConfirm(SCAN_F9);
            const bool reported = IsBoxUp();
            DismissNotice();
            EXPECT_TRUE(!asked || reported || Edited() == defaults) << "defaults that were not loaded pass for loaded";
        });
}

class ProfileSweep : public FaultSweep {
protected:
    void SetUp() override {
        Begin(Place::USER_PROFILES);
        Saved = Edited();
    }

    bool IsStored(StringView name) const { return Machine.Variables.Find(name, BoardVariableGuid) != nullptr; }

    std::vector<ByteVector> Saved;
};

TEST_F(ProfileSweep, AProfileIsEitherSavedOrReported) {
    for (Fault* fault : {&Machine.Pool.Allocations, &Machine.Variables.Writes}) {
        const auto emptySlot = [this] {
            Machine.Variables.Erase(u"TVK_USER_DEF00", BoardVariableGuid);
            Machine.Variables.Erase(u"TVK_USER_DEF_NAME00", BoardVariableGuid);
            Focus("  Save Profile");
        };
        Sweep(*fault, emptySlot, [&] {
            Press({ENTER});
            // The notice may come at once, when the box for the name cannot be shown.
            bool reported = Machine.Log.Drew("could not be saved");
            const bool asked = reported || Machine.Log.Drew("Enter Profile Name");
            if (asked && !reported) {
                Press({ENTER});
                reported = Machine.Log.Drew("could not be saved") || IsBoxUp();
            }
            DismissNotice();
            const bool named = IsStored(u"TVK_USER_DEF_NAME00");
            EXPECT_TRUE(!named || IsStored(u"TVK_USER_DEF00")) << "a name without its profile";
            EXPECT_TRUE(!asked || named || reported) << "a profile that was not saved passes for saved";
        });
    }
}

TEST_F(ProfileSweep, AProfileIsEitherRestoredWholeOrReported) {
    Edit(C_STATES, 0);
    Open("  Save Profile");
    Press({ENTER});
    ASSERT_TRUE(IsStored(u"TVK_USER_DEF_NAME00"));
    Open("  Load Profile");
    ASSERT_TRUE(Machine.Log.Drew("has been restored."));
    Press({ENTER});
    const auto restored = Edited();
    ASSERT_NE(restored, Saved);

    for (Fault* fault : {&Machine.Pool.Allocations, &Machine.Variables.Reads}) {
        Sweep(
            *fault,
            [&] {
                EditAs(Saved);
                Focus("  Load Profile");
            },
            [&] {
                Press({ENTER});
                const bool told =
                    Machine.Log.Drew("has been restored.") || Machine.Log.Drew("Restore profile successfully");
                const bool reported = Machine.Log.Drew("No usable profile") || (!told && IsBoxUp());
                DismissNotice();
                const auto after = Edited();
                EXPECT_TRUE(after == restored || after == Saved) << "a profile was restored in part";
                EXPECT_TRUE(!told || after == restored) << "a profile that was not restored passes for restored";
                EXPECT_TRUE(after == Saved || !reported) << "a restored profile is reported as failed";
            });
    }
}

// The same for a profile in a file on the stick, which the file dialog saves and loads.
class ProfileFileSweep : public ProfileSweep {
protected:
    // A disc takes no files, so that the stick is the one disk to save to.
    ProfileFileSweep() { SupportCd.Media.ReadOnly = true; }

    // Leaves on the stick only the image for the update, and the profile file if there is one.
    void PutProfileFile(const std::optional<ByteVector>& contents) {
        std::erase_if(Stick.MakeDirectory(u"\\").Children, [](const auto& file) { return file->Name != u"M41QV.ROM"; });
        if (contents) {
            Stick.Put(PROFILE_FILE, *contents);
        }
    }

    void BackToProfiles(std::string_view row) {
        if (PageTitle() != "User Profiles") {
            OpenTab("Tool");
            Open("User Profiles");
        }
        Focus(row);
    }

    // Runs the tool of the focused row, and takes it to the files of the stick, the first disk. False once it has
    // returned.
    bool OpenOnStick() {
        Traces = BoardTrace().size();
        return PressInTool({ENTER, ENTER, ENTER});
    }

    // The keys for the tool, one at a time, while it has not returned: a tool that a failure has ended must not take
    // the rest for the page, where Enter would run it again. False once it has returned.
    bool PressInTool(const std::vector<Key>& keys) {
        for (const Key& key : keys) {
            if (BoardTrace().size() != Traces) {
                return false;
            }
            Press({key});
        }
        return BoardTrace().size() == Traces;
    }

    // Esc until the tool has returned, which must leave no file open.
    void CloseTool() {
        for (int press = 0; press < 8 && BoardTrace().size() == Traces && PageTitle() == "User Profiles"; ++press) {
            Press({SCAN_ESC});
        }
        EXPECT_EQ(Stick.OpenFiles, 0) << "a file stays open";
    }

    // The file that a save without failures writes.
    ByteVector SaveWithoutFailures() {
        Focus("Save Profile to Disk");
        EXPECT_TRUE(OpenOnStick() && PressInTool({u'\t', u'P', ENTER, ENTER}));
        EXPECT_TRUE(Machine.Log.Drew("Profile saved."));
        CloseTool();
        return Stick.Get(PROFILE_FILE).value_or(ByteVector{});
    }

    static constexpr StringView PROFILE_FILE = u"\\P.BIN";
    UINTN Traces = 0;
};

TEST_F(ProfileFileSweep, AFileIsEitherSavedOrReported) {
    const ByteVector old(100, 0x6F);
    const ByteVector saved = SaveWithoutFailures();
    ASSERT_FALSE(saved.empty());
    for (Fault* fault : {&Machine.Pool.Allocations, &Stick.Writes, &Stick.Flushes}) {
        Sweep(
            *fault,
            [&] {
                PutProfileFile(old);
                BackToProfiles("Save Profile to Disk");
            },
            [&] {
                bool asked = false;
                if (OpenOnStick() && PressInTool({u'\t', u'P', ENTER})) {
                    if (Machine.Log.Drew("File already exists, overwrite?")) {
                        Ignore(PressInTool({SCAN_LEFT, ENTER}));
                    }
                    asked = Machine.Log.Drew("Enter Profile Name");
                }
                if (asked) {
                    Ignore(PressInTool({ENTER}));
                }
                const bool told = Machine.Log.Drew("Profile saved.");
                const bool reported = Machine.Log.Drew("Failed to save") || (!told && IsBoxUp());
                CloseTool();
                const auto contents = Stick.Get(PROFILE_FILE);
                EXPECT_TRUE(contents == old || contents == saved) << "the file holds neither profile";
                EXPECT_TRUE(!told || contents == saved) << "a file that was not saved passes for saved";
                EXPECT_TRUE(!asked || contents == saved || reported) << "a failed save says nothing";
            });
    }
}

TEST_F(ProfileFileSweep, AFileIsEitherRestoredWholeOrReported) {
    Edit(C_STATES, 0);
    const auto restored = Edited();
    ASSERT_NE(restored, Saved);
    const ByteVector file = SaveWithoutFailures();
    for (Fault* fault : {&Machine.Pool.Allocations, &Stick.Reads}) {
        Sweep(
            *fault,
            [&] {
                EditAs(Saved);
                PutProfileFile(file);
                BackToProfiles("Load Profile from Disk");
            },
            [&] {
                const bool asked =
                    OpenOnStick() && PressInTool({u'\t', ENTER}) && Machine.Log.Drew("Restore the profile and update");
                if (asked) {
                    Ignore(PressInTool({SCAN_LEFT, ENTER}));
                }
                const bool told = Machine.Log.Drew("Profile successfuly restored.");
                const bool reported = Machine.Log.Drew("File Corrupted") || (!told && IsBoxUp());
                CloseTool();
                const auto after = Edited();
                EXPECT_TRUE(after == restored || after == Saved) << "a profile was restored in part";
                EXPECT_TRUE(!told || after == restored) << "a profile that was not restored passes for restored";
                EXPECT_TRUE(!asked || after == restored || reported) << "a failed restore says nothing";
            });
    }
}

TEST_F(FaultSweep, SetupComesUpOrTheMachineGoesOn) {
    // Entering takes some two thousand allocations, each a power-on of its own.
    const auto sparsely = [](UINTN nth) { return nth + Stride() * 10; };
    SweepAcrossResets(
        Machine.Pool.Allocations, [this] { StartDriverAndConsoles(); }, [] {},
        [this] {
            PowerOn();
            const auto cameOrWentOn = [this] { return gApplication != nullptr || Machine.Cpu.HasStopped(); };
            Machine.Keyboard.Type({SCAN_DELETE});
            // A key that was lost to the failure is pressed again, as a user would.
            if (!Machine.Cpu.RunUntil(cameOrWentOn, 30s)) {
                Machine.Keyboard.Type({SCAN_DELETE});
            }
            EXPECT_TRUE(Machine.Cpu.RunUntil(cameOrWentOn)) << "setup neither comes nor lets the machine go on";
        },
        sparsely, true);
}

TEST_F(FaultSweep, AnUpdateIsEitherWrittenWholeOrReported) {
    // Of the part's blocks, the first, and the first of the second try.
    constexpr UINTN BLOCKS = ROM_IMAGE_SIZE / FLASH_BLOCK_SIZE;
    const auto someBlocks = [](UINTN nth) {
        constexpr std::array CHOSEN{UINTN{1}, BLOCKS + 1};
        const auto* next = std::ranges::upper_bound(CHOSEN, nth);
        return next != CHOSEN.end() ? *next : MOST_CALLS;
    };
    // Most failures of an update end in a reset, and so in a power-on of their own.
    const auto sparsely = [](UINTN nth) { return nth + Stride() * 30; };
    const auto toTheLauncher = [this] {
        Begin(Place::ADVANCED_PAGES);
        OpenTab("Tool");
        Focus("Zentry Flash");
    };
    for (Fault* fault : {&Machine.Pool.Allocations, &Flash.Writes}) {
        SweepAcrossResets(
            *fault, toTheLauncher, [this] { Flash.Erase(); },
            [&] {
                Press({ENTER});
                if (!Machine.Log.Drew("Rescan Device")) {
                    DismissNotice();
                    return;
                }
                Press({ENTER});
                if (!Machine.Log.Drew("Do you want to update UEFI")) {
                    Press({SCAN_ESC});
                    return;
                }
                bool reported = false;
                Press({SCAN_LEFT, ENTER});
                for (int notice = 0; notice < 5 && IsBoxUp() && !Machine.Cpu.HasStopped(); ++notice) {
                    const bool success = Machine.Log.Drew("Programming success");
                    EXPECT_TRUE(!success || Flash.IsWhollyWritten())
                        << "an update that was not written passes for done";
                    reported |= !success;
                    Press({ENTER});
                }
                EXPECT_TRUE(Machine.Cpu.HasStopped() || reported) << "an update that failed says nothing";
            },
            fault == &Flash.Writes ? +someBlocks : +sparsely);
    }
}

} // namespace
} // namespace host
