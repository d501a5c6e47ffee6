// Runs every test in a process of its own, so that the driver's globals start fresh as they do at power-on, and a
// crash, a hang or a leak fails that one test. It takes GoogleTest's options; when the filter selects a single test,
// that runs in this process, where a debugger can follow it.
#include "board/board_profile.h"

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// NOLINTNEXTLINE(readability-identifier-naming): the sanitizer looks for this name.
extern "C" const char* __asan_default_options() {
    return "handle_abort=1:handle_sigill=1:handle_sigtrap=1";
}

namespace {

constexpr unsigned SECONDS_PER_TEST = 120;

class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.passed()) {
            std::printf("%s:%d: %s\n", result.file_name() != nullptr ? result.file_name() : "?", result.line_number(),
                        result.message());
            std::fflush(stdout);
        }
    }
};

bool MatchesAny(const std::string& name, const std::string& patterns) {
    std::istringstream list{patterns};
    for (std::string pattern; std::getline(list, pattern, ':');) {
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> SelectedTests() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const std::size_t dash = std::min(filter.find('-'), filter.size());
    const std::string wanted = dash == 0 ? "*" : filter.substr(0, dash);
    const std::string unwanted = filter.substr(std::min(dash + 1, filter.size()));
    std::vector<std::string> names;
    const auto& program = *testing::UnitTest::GetInstance();
    for (int suiteIndex = 0; suiteIndex < program.total_test_suite_count(); ++suiteIndex) {
        const auto& suite = *program.GetTestSuite(suiteIndex);
        for (int index = 0; index < suite.total_test_count(); ++index) {
            const std::string name = std::string{suite.name()} + "." + suite.GetTestInfo(index)->name();
            if (MatchesAny(name, wanted) && !MatchesAny(name, unwanted)) {
                names.push_back(name);
            }
        }
    }
    return names;
}

bool RunHere(const std::string& name) {
    GTEST_FLAG_SET(filter, name);
    const bool passed = RUN_ALL_TESTS() == 0;
    std::fflush(nullptr);
    return passed && __lsan_do_recoverable_leak_check() == 0;
}

bool RunInChild(const std::string& name) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(SECONDS_PER_TEST);
        _exit(RunHere(name) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        std::perror("cannot run the test");
        return false;
    }
    if (WIFSIGNALED(status)) {
        std::printf("%s\n", WTERMSIG(status) == SIGALRM ? "The test ran out of time." : strsignal(WTERMSIG(status)));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// GoogleTest's own report would know only the test of one process. "xml:<folder>/" is the form understood here.
std::ofstream OpenReport(const std::filesystem::path& program) {
    const std::string output = GTEST_FLAG_GET(output);
    if (!output.starts_with("xml:")) {
        return {};
    }
    const std::filesystem::path folder = output.substr(output.find(':') + 1);
    std::filesystem::create_directories(folder);
    return std::ofstream{folder / program.filename().replace_extension("xml")};
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The reference board's tables, for the tests that call a part of the driver without starting it.
    PublishBoardProfile();
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    delete listeners.Release(listeners.default_xml_generator());
    listeners.Append(new FailurePrinter);

    const auto names = SelectedTests();
    const bool alone = names.size() == 1 && GTEST_FLAG_GET(filter) != "*";
    std::string cases;
    std::size_t failed = 0;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        const bool passed = alone ? RunHere(name) : RunInChild(name);
        const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
        std::printf("[%s] %s (%.0f ms)\n", passed ? "       OK " : "  FAILED  ", name.c_str(), time.count());
        cases += "<testcase name=\"" + name + "\">" + (passed ? "" : "<failure/>") + "</testcase>\n";
        failed += passed ? 0 : 1;
    }
    OpenReport(argv[0]) << "<testsuite>\n" << cases << "</testsuite>\n";
    std::printf("%zu passed, %zu failed\n", names.size() - failed, failed);
    std::fflush(nullptr);
    // Not through exit: code that was halted still stands on its thread.
    _exit(failed == 0 && !names.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}
