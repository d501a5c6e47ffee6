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

#include <cstdlib>

namespace host {
namespace {

constexpr UINTN MOST_CALLS = 20000;
constexpr UINTN DEFAULT_STRIDE = 10;
constexpr UINTN C_STATES = SETUP_CPU_C_STATES.Offset;

UINTN Stride() {
    const char* text = std::getenv("SURVIVAL_STRIDE");
    return text != nullptr ? std::max(1ULL, std::strtoull(text, nullptr, 10)) : DEFAULT_STRIDE;
}

class FaultSweep : public SurvivalTest {
protected:
    // Fails the nth call of `fault` during `attempt`, for n = 1, 2, ... until an attempt trips no fault. `prepare`
    // runs first each time, without the fault. The attempt checks what it can see; a failure names n.
    template <typename Prepare, typename Attempt>
    void Sweep(Fault& fault, Prepare prepare, Attempt attempt) {
        for (UINTN nth = 1; nth < MOST_CALLS; nth += Stride()) {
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

    // Every variable of the cache, as it is being edited.
    static std::vector<ByteVector> Edited() {
        std::vector<ByteVector> values;
        for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
            values.emplace_back(ToVector(gCurrentValues.Value(index)));
        }
        return values;
    }

    UINT8 StoredSetup(UINTN offset) const { return Machine.Variables.Get(u"Setup", SetupVariableGuid).at(offset); }
    static UINT8 EditedSetup(UINTN offset) {
        return static_cast<UINT8>(*GetQuestionNumber(VAR_INDEX_SETUP, offset, 1));
    }
    static void Edit(UINTN offset, UINT8 value) {
        ASSERT_EQ(SetQuestionNumber(VAR_INDEX_SETUP, offset, 1, value), EFI_SUCCESS);
    }

    // A message box stays up once its buttons are drawn; its text may be missing if only that could not be drawn.
    bool IsBoxUp() const { return Machine.Log.Drew("Ok") || (Machine.Log.Drew("Yes") && Machine.Log.Drew("No")); }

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
            Press({ENTER});
            const bool asked = IsBoxUp();
            if (asked) {
                Press({ENTER});
            }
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
            Press({SCAN_F9});
            const bool asked = IsBoxUp();
            if (asked) {
                Press({ENTER});
            }
            const bool reported = IsBoxUp();
            DismissNotice();
            EXPECT_TRUE(!asked || reported || Edited() == defaults) << "defaults that were not loaded pass for loaded";
        });
}

} // namespace
} // namespace host
