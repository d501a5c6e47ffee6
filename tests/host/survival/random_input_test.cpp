// Random keys, clicks and drags over setup, easy mode and every tool. Each seed is a test of its own, and so a process
// of its own: a crash, a hang or a leak fails it, and the report names the seed and the action.
//
// The seeds and the length of a run come from the environment, for longer runs than ./test makes:
//
//     SURVIVAL_SEEDS=1000-1499 SURVIVAL_ACTIONS=2000 build/host/tests/host/survival_tests --gtest_filter='Seeds/*'
//
// SURVIVAL_VERBOSE=1 prints every action as it is taken.
// A seed chooses the place where the run starts and the size of the screen; the same seed repeats the same run.
#include "tests/host/survival/random_actions.h"
#include "tests/host/survival/survival_fixture.h"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr UINT64 DEFAULT_FIRST_SEED = 1;
constexpr UINT64 DEFAULT_SEED_COUNT = PLACE_COUNT * 2;
constexpr UINTN DEFAULT_ACTIONS = 40;
// Longer than any wait of the driver's own, such as a notice that closes by itself.
constexpr Duration MOST_IDLE = 60s;
// The pointer is read only while a graphic screen is up; its readings may wait through a text screen.
constexpr Duration POINTER_PATIENCE = 5s;
// What the firmware may give setup at the largest screen.
constexpr UINTN MOST_PEAK_POOL = UINTN{96} << 20;

// The endings of the questions before setup is left, in English: a run in another language may well end there.
constexpr std::array<std::string_view, 3> LEAVING_QUESTIONS{"and exit?", "exit setup?", "and exit !!!"};

constexpr std::array SCREENS{Size{1024, 768}, Size{1920, 1080}, Size{800, 600}, Size{1280, 1024}};

std::pair<UINT64, UINT64> SeedRange() {
    const char* text = std::getenv("SURVIVAL_SEEDS");
    if (text == nullptr) {
        return {DEFAULT_FIRST_SEED, DEFAULT_FIRST_SEED + DEFAULT_SEED_COUNT - 1};
    }
    char* end = nullptr;
    const UINT64 first = std::strtoull(text, &end, 10);
    const UINT64 last = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : first;
    return {first, std::max(first, last)};
}

UINTN ActionCount() {
    const char* text = std::getenv("SURVIVAL_ACTIONS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : DEFAULT_ACTIONS;
}

// Where the run is, for a report that a crash or the alarm cuts short: written before each action, read by handlers
// that may only call write.
char gWhere[512];

void TellWhere() {
    const ssize_t ignored = write(STDOUT_FILENO, gWhere, std::strlen(gWhere));
    static_cast<void>(ignored);
}

void TellWhereAndDie(int signal) {
    TellWhere();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class RandomInput : public SurvivalTest, public testing::WithParamInterface<UINT64> {
protected:
    UINT64 Seed() const { return GetParam(); }
    Place Start() const { return static_cast<Place>(Seed() % PLACE_COUNT); }
    Size Screen() const { return SCREENS[(Seed() / PLACE_COUNT) % SCREENS.size()]; }

    // Leaving setup ends a run, and most runs would end early at the question that Esc asks on a page.
    bool AsksToLeave() const {
        return std::ranges::any_of(LEAVING_QUESTIONS, [this](std::string_view text) { return Machine.Log.Drew(text); });
    }

    bool IsOver() const { return Machine.Cpu.HasStopped() || Machine.Cpu.State() == RunState::Returned; }

    // False when nothing took the action in time.
    bool Perform(const RandomAction& action) {
        Machine.Log.Clear();
        Machine.Console.Transcript.clear();
        if (const auto* key = std::get_if<Key>(&action)) {
            Machine.Script.Then([this, key = *key] { Machine.Keyboard.Press(key); }).WaitUntil([this] {
                return Machine.Keyboard.Waiting() == 0;
            });
        } else {
            Machine.Script.Then([this, action] { QueueReadings(action); });
        }
        if (!Machine.Cpu.RunUntil([this] { return Machine.Script.Finished() || IsOver(); }, MOST_IDLE)) {
            return false;
        }
        if (!std::holds_alternative<Key>(action)) {
            Ignore(Machine.Cpu.RunUntil([this] { return Pointer.IsIdle() || IsOver(); }, POINTER_PATIENCE));
        }
        Machine.Cpu.RunFor(Machine.Script.Pause);
        return true;
    }

    void QueueReadings(const RandomAction& action) {
        if (const auto* click = std::get_if<PointerClick>(&action)) {
            Pointer.Click(click->At, click->Event);
        } else if (const auto* drag = std::get_if<PointerDrag>(&action)) {
            Pointer.Drag(drag->Path);
        } else {
            Pointer.Wheel(std::get<WheelTurn>(action).Steps);
        }
    }

    void Note(const std::string& text) {
        std::snprintf(gWhere, sizeof(gWhere), "seed %llu, %s at %dx%d: %s\n", static_cast<unsigned long long>(Seed()),
                      NameOf(Start()), Screen().Width, Screen().Height, text.c_str());
    }
};

TEST_P(RandomInput, NeitherCrashesNorHangsNorLeaks) {
    __sanitizer_set_death_callback(TellWhere);
    std::signal(SIGALRM, TellWhereAndDie);
    Note("on the way in");
    Begin(Start(), Screen());
    ASSERT_FALSE(IsOver()) << gWhere;

    RandomActions actions{Seed(), Screen()};
    const UINTN count = ActionCount();
    const bool verbose = std::getenv("SURVIVAL_VERBOSE") != nullptr;
    UINTN done = 0;
    for (; done < count && !IsOver(); ++done) {
        const RandomAction action = AsksToLeave() ? RandomAction{Key{SCAN_ESC}} : actions.Next();
        Note("action " + std::to_string(done + 1) + ", " + RandomActions::Describe(action));
        if (verbose) {
            TellWhere();
        }
        ASSERT_TRUE(Perform(action)) << "nothing took the action: " << gWhere;
    }
    EXPECT_LE(Machine.Pool.PeakBytes(), MOST_PEAK_POOL) << gWhere;
    std::printf("seed %llu, %s at %dx%d: %zu actions, pool at most %zu bytes%s\n",
                static_cast<unsigned long long>(Seed()), NameOf(Start()), Screen().Width, Screen().Height, done,
                Machine.Pool.PeakBytes(),
                Machine.Cpu.State() == RunState::Reset ? ", then the machine reset"
                : IsOver()                             ? ", then setup was left for good"
                                                       : "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(SeedRange().first, SeedRange().second + 1),
                         [](const testing::TestParamInfo<UINT64>& info) { return std::to_string(info.param); });

} // namespace
} // namespace host
