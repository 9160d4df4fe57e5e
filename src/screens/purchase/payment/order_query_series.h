#pragma once

namespace morvelle {

/// One series of order queries, which belongs to one order: the server is asked, one query after the answer
/// of the last, until it says the order is settled or until four answers have said that it is not.
class OrderQuerySeries {
public:
    /// What an answer leads to.
    enum class Next {
        Ignore,     ///< No series is running.
        Settled,    ///< The order is settled, paid or not; the series is over.
        AskAgain,   ///< Not settled yet, and the series may ask once more.
        Exhausted,  ///< Not settled after the last query; the series is over.
    };

    /// Starts a series about `orderId`. `fallback` when it asks without the kit's word.
    void Start(int orderId, bool fallback);
    /// The kit's word came while the series asked on its own: from here it has four queries of its own.
    void TakeKitWord();
    /// Ends the series: its order's result came some other way.
    void Stop() { running_ = false; }

    bool IsRunning() const { return running_; }
    bool IsFallback() const { return fallback_; }
    int OrderId() const { return orderId_; }
    /// The queries answered since the series started or took the kit's word.
    int Answered() const { return answered_; }

    /// Takes `status`, the answer to the series' last query: 0 while the order is not settled.
    Next Answer(int status);

private:
    static constexpr int kMostQueries = 4;

    int orderId_ = -1;
    bool fallback_ = false;
    bool running_ = false;
    int answered_ = 0;
};

}  // namespace morvelle
