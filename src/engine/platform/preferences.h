#pragma once

#include <map>
#include <string>

namespace engine {

/// Small values that outlast the run, in one file of the data folder: `Use<Preferences>()`.
/// A file that cannot be read is set aside under another name, never overwritten.
class Preferences {
public:
    Preferences();
    explicit Preferences(std::string path);
    /// Saves.
    ~Preferences();

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    /// Puts `key` back as the file holds it, so that a change whose save failed is not written by a later
    /// one.
    void Undo(const std::string& key);

    /// Replaces the file in one step, if anything changed. A failure is logged, and the next call tries
    /// again.
    bool Save();

    /// Whether the file was found unreadable, and so set aside, at this start or at one that ended before
    /// this was asked; told once.
    bool TakeFoundUnreadable();

private:
    using Values = std::map<std::string, std::string>;

    void SetFileAside();

    std::string path_;
    Values values_;
    Values saved_;
    bool mayWrite_ = true;  ///< False when an unreadable file could not be moved out of the way.
};

}  // namespace engine
