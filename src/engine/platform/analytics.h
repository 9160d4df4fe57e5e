#pragma once

#include <string>
#include <string_view>

#include "engine/assets/json.h"

namespace engine {

/// Usage records: `Use<Analytics>()`. Each is one line of JSON in "analytics.jsonl" in the data folder, with
/// its "time" and "kind"; nothing leaves the machine.
class Analytics {
public:
    enum class AccountType { Anonymous, WeiXin };

    struct OrderItem {
        std::string itemId;
        std::string category;
        std::string name;
        int unitPrice = 0;
        int count = 1;
        RECORD(OrderItem, itemId, category, name, unitPrice, count)
    };
    struct Order {
        std::string orderId;
        int amount = 0;
        std::string currency;
        std::vector<OrderItem> items;
        RECORD(Order, orderId, amount, currency, items)
    };

    Analytics();
    ~Analytics();

    void StartSession(std::string_view appId, std::string_view channel);
    void StopSession();
    /// From now on, records each error that escapes a hook, routine or callback.
    void EnableExceptionReports();

    void Login(std::string_view accountId, AccountType type, std::string_view name);
    void PageBegin(std::string_view page);
    void PageEnd(std::string_view page);
    void Event(std::string_view name, std::string_view label = {});
    void OrderPaid(std::string_view accountId, std::string_view payType, const Order& order);

    const std::string& Path() const { return path_; }

private:
    void Append(std::string_view kind, const Json& members);

    std::string path_;
    bool reportsExceptions_ = false;
};

}  // namespace engine
