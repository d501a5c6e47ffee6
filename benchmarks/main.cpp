// Measures every figure and its reference, and prints their ratio beside the target. Each repetition measures the two
// in turn on one processor, and the median of the repetitions' ratios counts, so that a busy machine changes little.
#include "benchmarks/figure.h"
#include "tests/host/firmware/memory_pool.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <regex>

namespace {

constexpr int REPETITIONS = 9;
constexpr double SECONDS_PER_REPETITION = 0.05;

struct Target {
    std::string Name;
    Work Measured;
    double AtMost;
    std::string ReferenceName;
    Work Reference;
};

std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

class TimeKeeper : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        const Run& run = runs.front();
        if (run.error_occurred) {
            std::printf("%s\n", run.error_message.c_str());
        } else {
            Milliseconds = run.GetAdjustedCPUTime();
        }
    }

    double Milliseconds = NAN;
};

// Not a number when the work fails.
double RunWork(const Work& work) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("work", work)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(SECONDS_PER_REPETITION)
        ->MeasureProcessCPUTime();
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper, ".");
    return keeper.Milliseconds;
}

// The driver starts only once in a process, so every measurement has one of its own, which runs on `processor` alone.
double MeasureMilliseconds(const Work& work, int processor) {
    static auto* const result =
        static_cast<double*>(mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    *result = NAN;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t only{};
        CPU_SET(processor, &only);
        // A measurement that may move between processors would make its pair compare unlike speeds: it fails.
        if (sched_setaffinity(0, sizeof(only), &only) != 0) {
            std::printf("cannot keep a measurement on processor %d\n", processor);
            std::fflush(stdout);
            _exit(EXIT_FAILURE);
        }
        *result = RunWork(work);
        std::fflush(stdout);
        _exit(EXIT_SUCCESS);
    }
    waitpid(child, nullptr, 0);
    return *result;
}

struct Pair {
    double Time = NAN;
    double Reference = NAN;

    double Ratio() const { return Time / Reference; }
};

// The processors of a shared machine run the same work at speeds nearly twice apart, as their other load comes and
// goes, and a process may move between them. The two halves of a pair therefore run on the processor on which the pair
// began, and pairs that ran at different speeds each give the ratio of like with like.
Pair MeasurePair(const Target& target) {
    const int processor = std::max(sched_getcpu(), 0);
    const double time = MeasureMilliseconds(target.Measured, processor);
    return {time, std::isnan(time) ? NAN : MeasureMilliseconds(target.Reference, processor)};
}

bool IsMet(const Target& target) {
    std::array<Pair, REPETITIONS> pairs;
    bool failed = false;
    for (Pair& pair : pairs) {
        pair = MeasurePair(target);
        if (std::isnan(pair.Ratio())) {
            failed = true;
            break;
        }
    }
    if (!failed) {
        std::ranges::sort(pairs, std::less{}, &Pair::Ratio);
    }
    const Pair median = failed ? Pair{} : pairs[REPETITIONS / 2];
    const bool met = median.Ratio() <= target.AtMost;
    std::printf("%-38s %9.3f ms   %-20s %9.3f ms   %6.2f   %7.2f   %s\n", target.Name.c_str(), median.Time,
                target.ReferenceName.c_str(), median.Reference, median.Ratio(), target.AtMost, met ? "ok" : "MISSED");
    std::fflush(stdout);
    return met;
}

} // namespace

Figure::Figure(const char* name, Work work, double atMost, const char* referenceName, Work reference) {
    Targets().push_back({name, std::move(work), atMost, referenceName, std::move(reference)});
}

int main(int argc, char** argv) {
    // The firmware's pool has no page faults: freed memory stays with the process, for the references too.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    host::MemoryPool::FillsFreshMemory = false;

    const std::regex wanted{argc > 1 ? argv[1] : "", std::regex::icase};
    std::printf("%-38s %12s   %-20s %12s   %6s   %7s\n", "Figure", "Time", "Reference", "Time", "Ratio", "At most");
    bool allMet = true;
    for (const Target& target : Targets()) {
        if (std::regex_search(target.Name, wanted)) {
            allMet &= IsMet(target);
        }
    }
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
