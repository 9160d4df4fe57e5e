#include "server/records/catalogue.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/json.h"

namespace morvelle {

DollConfig DollItem::dollConfig() const {
    DollConfig parsed = TryFromJson<DollConfig>(config).value_or(DollConfig{});
    if (parsed.length == 0) {
        parsed.length = 1;
        parsed.dollType = {0};
    }
    return parsed;
}

int DollItem::NeedDiamondAfterTax(float afterTax) const {
    // In single precision on purpose: 9 / 0.9 must cost 10, where doubles would round up to 11.
    const float quotient = static_cast<float>(needDiamond) / (afterTax > 0 ? afterTax : 1.0f);
    return static_cast<int>(std::clamp<double>(std::ceil(quotient), INT_MIN, INT_MAX));
}

}  // namespace morvelle
