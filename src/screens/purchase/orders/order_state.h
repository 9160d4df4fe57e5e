#pragma once

#include "engine/core/math.h"
#include "frame/prelude.h"

namespace engine {
class Text;
}

// How an order's state reads, in its row and in its detail alike.
namespace morvelle::OrderState {

constexpr int kAwaitingShipment = 2;

/// "待发货" in red while the order waits, else "已发货" in green.
void Show(Text& text, int status);

}  // namespace morvelle::OrderState
