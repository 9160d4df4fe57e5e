#include "server/logged_form.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/strings.h"
#include "frame/prelude.h"

namespace morvelle {
namespace {

/// In lower case, since the reader takes a key in any case. "third_param" holds SMS and authorisation codes.
constexpr std::string_view kSecretKeys[] = {"token", "password", "code", "samsungtoken", "third_param"};

void HideSecrets(Json& json) {
    if (!json.is_structured()) return;
    for (auto& [key, value] : json.items()) {
        if (std::ranges::count(kSecretKeys, ToLowerAscii(key)) > 0) value = "***";
        HideSecrets(value);
    }
}

}  // namespace

std::string LoggedForm(std::string_view json) {
    try {
        Json document = ParseJson(json);
        HideSecrets(document);
        return DumpJson(document);
    } catch (const JsonError&) {
        // Nobody can tell where the secrets are in a broken text.
        return "(not JSON)";
    }
}

}  // namespace morvelle
