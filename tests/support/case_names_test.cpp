#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace morvelle {
namespace {

bool IsNumber(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c); });
}

// A case that goes by its index tells nothing of its row when it fails.
TEST(ParameterisedSuites, NameEveryCase) {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (!test.value_param()) continue;
            const std::string name = test.name();
            EXPECT_FALSE(IsNumber(name.substr(name.rfind('/') + 1))) << suite.name() << "." << name;
        }
    }
}

}  // namespace
}  // namespace morvelle
