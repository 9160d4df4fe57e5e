#pragma once

#include <map>

#include "engine/platform/host_port.h"

namespace engine {

/// A host that shows nothing and only notes its calls. It installs itself in the running engine.
class RecordingHost : public HostActivity {
public:
    RecordingHost() { Use<HostPort>().activity = this; }

    HostResult Call(const std::string& method, const HostArguments& arguments) override {
        calls.emplace_back(method, arguments);
        return results[method];
    }

    std::vector<std::pair<std::string, HostArguments>> calls;
    std::map<std::string, HostResult> results;  ///< By method.
};

}  // namespace engine
