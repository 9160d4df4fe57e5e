#pragma once

#include <gtest/gtest.h>

#include <functional>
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

/// A row that plays its own steps on the test, such as one way of reaching a state.
template <class Test>
struct Steps : NamedCase {
    std::function<void(Test&)> play;
};

/// A phone's screen, for the suites that run on the two shapes of phone, 9:16 and 9:20.
struct Phone : NamedCase {
    engine::Vec2 size;
};
inline auto Phones() {
    return testing::Values(Phone{"Height960", {540, 960}}, Phone{"Height1200", {540, 1200}});
}

}  // namespace morvelle
