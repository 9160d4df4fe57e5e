#pragma once

#include <optional>
#include <string>

#include "engine/platform/preferences.h"

namespace engine {

/// Secrets that outlast the run and are never on disk in the clear: `Use<ProtectedStorage>()`.
///
/// They go into the desktop's keyring. Where there is none, and always when headless, they are encrypted in
/// the data folder under a key that only this user can read. That protects a copied file, not a copied
/// folder.
class ProtectedStorage {
public:
    ProtectedStorage();

    std::optional<std::string> Get(const std::string& name) const;
    /// Writes at once. False, with a line in the log, when the secret could be kept nowhere.
    bool Set(const std::string& name, const std::string& secret);
    void Delete(const std::string& name);
    /// Whether a secret that `Get` did not find may yet be found at a later start: only the keyring was
    /// asked, and a locked or unreachable keyring answers as one that never held it.
    bool MayBeOutOfReach(const std::string& name) const;

private:
    std::string KeyPath() const { return folder_ + "/secrets.key"; }
    /// This installation's key, made on first need.
    std::string RequireKey() const;

    std::string folder_;
    bool useKeyring_;
    Preferences sealed_;
    bool sealedLost_;  ///< The file of the sealed secrets was found unreadable at this start.
};

}  // namespace engine
