#pragma once

#include "host/base_call.h"

namespace morvelle {

/// The calls of a platform that has no host, where nothing happens.
class IOSCall : public BaseCall {
    COMPONENT(IOSCall, BaseCall)
public:
    static Handle<IOSCall> IOSCallIns() { return OnOwnNode<IOSCall>("iOSCall"); }

    void InitIAPManager() {}
    bool IsProductAvailable() { return true; }
    void RequstProductInfo(const std::string& /*productIds*/) {}
    void BuyProduct(const std::string& /*productId*/) {}
};

}  // namespace morvelle
