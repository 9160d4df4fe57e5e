#include "screens/lobby/login/host_payload.h"

#include <nlohmann/json.hpp>

namespace morvelle::HostPayload {

using engine::Json;
using engine::JsonError;

Json Read(const std::string& payload) {
    Json json = engine::ParseJson(payload);
    if (!json.is_object()) throw JsonError("the host's payload is no JSON object");
    return json;
}

std::string MemberText(const Json& object, const char* member) {
    const auto found = object.find(member);
    // A kit that writes null for a value it lacks means no value, not the text "null".
    return found == object.end() || found->is_null() ? std::string() : engine::JsonAsText(*found);
}

int LoginType(const Json& account) {
    const auto found = account.find("loginType");
    if (found == account.end() || !found->is_number_integer())
        throw JsonError("the vendor's account names no login type");
    return found->get<int>();
}

}  // namespace morvelle::HostPayload
