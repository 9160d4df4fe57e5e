/*
 * Counts the answers to one order's queries and tells the caller what to do next; it sends no
 * query itself.
 */
#include "screens/purchase/payment/order_query_series.h"

namespace morvelle {

void OrderQuerySeries::Start(int orderId, bool fallback) {
    orderId_ = orderId;
    fallback_ = fallback;
    running_ = true;
    answered_ = 0;
}

void OrderQuerySeries::TakeKitWord() {
    fallback_ = false;
    answered_ = 0;
}

OrderQuerySeries::Next OrderQuerySeries::Answer(int status) {
    if (!running_) return Next::Ignore;
    ++answered_;
    // Checked before the limit, so the fourth answer can still settle the order.
    if (status != 0) {
        running_ = false;
        return Next::Settled;
    }
    if (answered_ < kMostQueries) return Next::AskAgain;
    running_ = false;
    return Next::Exhausted;
}

}  // namespace morvelle
