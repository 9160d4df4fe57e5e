#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/math.h"

// Names for the cases of parameterised suites, so that a failing case says which row of its table it is
// rather than printing the record's bytes.
namespace morvelle {

/// The first member of a case record: what the row holds, in letters and digits. It names the case, and it
/// is what gtest prints of the record in place of its bytes.
struct NamedCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& out, const NamedCase& row) { return out << row.name; }
};

/// Names each case by its record's `name`.
struct ByName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

/// Names a case of a suite that runs on several phones by the screen's height.
inline std::string ByScreenHeight(const testing::TestParamInfo<engine::Vec2>& info) {
    return "Height" + std::to_string(static_cast<int>(info.param.y));
}

}  // namespace morvelle
