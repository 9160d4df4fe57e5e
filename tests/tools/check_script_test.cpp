#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/temp_dir.h"
#include "support/case_names.h"
#include "support/command.h"

// The check runs the failed tests once more only to tell the ones that fail now and then, and fails all the
// same.
namespace morvelle {
namespace {

using testing::HasSubstr;
using testing::Not;

struct FailedTests : NamedCase {
    /// The lines of a ctest file that adds the tests.
    const char* tests;
    std::vector<std::string> told;
};

const FailedTests kFailedTests[] = {
    {{"OneThatFailsOnlyNowAndThen"},
     "add_test(flaky sh -c \"[ -f ran ] || { touch ran; exit 1; }\")\nadd_test(fine true)\n",
     {"passed only when run again: flaky"}},
    {{"OneThatFailsEveryTimeBesideIt"},
     "add_test(flaky sh -c \"[ -f ran ] || { touch ran; exit 1; }\")\nadd_test(broken false)\n",
     {"passed only when run again: flaky", "failed again: broken"}},
};

class CheckScript : public testing::TestWithParam<FailedTests> {};

TEST_P(CheckScript, TellsEachFailedTestAndFails) {
    const engine::TempDir folder;
    engine::WriteFileAtomically(folder.Path() + "/CTestTestfile.cmake", GetParam().tests);
    const std::string script = engine::BesideProgram("fixtures/../../scripts/run_tests.sh");
    const engine::Outcome outcome = engine::RunCommand(fmt::format(
        "cd '{0}' && bash -c \"source '{1}' && run_tests '{0}/Testing/Temporary/LastTestsFailed.log' "
        "ctest --test-dir '{0}'\"",
        folder.Path(), script));
    EXPECT_NE(outcome.exitCode, 0) << outcome.output;
    for (const std::string& line : GetParam().told) EXPECT_THAT(outcome.output, HasSubstr(line));
    EXPECT_THAT(outcome.output, Not(HasSubstr("failed again: flaky")));
}

INSTANTIATE_TEST_SUITE_P(FailedTests, CheckScript, testing::ValuesIn(kFailedTests), ByName());

}  // namespace
}  // namespace morvelle
