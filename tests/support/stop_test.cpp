#include "support/stop_test.h"

#include <gtest/gtest.h>

namespace morvelle {

void StopTestAt(const std::source_location& where, const std::string& message) {
    const testing::TestPartResult failure(testing::TestPartResult::kFatalFailure, where.file_name(),
                                          static_cast<int>(where.line()), message.c_str());
    GTEST_MESSAGE_AT_(where.file_name(), static_cast<int>(where.line()), message.c_str(),
                      testing::TestPartResult::kFatalFailure);
    // The test framework takes this exception for a failure that has been reported already.
    throw testing::AssertionException(failure);
}

}  // namespace morvelle
