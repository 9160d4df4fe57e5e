/*
 * Keeps a map of strings in memory beside a copy of what the file holds, and writes the file only
 * when the two differ. Loading happens in the constructor, and a file that does not parse is
 * renamed so that a fresh one can take its place. Changes reach the disk on a save or on
 * destruction.
 */
#include "engine/platform/preferences.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

/// Names the file set aside until that is told, so that a run which ends before, killed or not, passes it on.
constexpr const char* kSetAsideKey = "engine.Preferences.setAside";

}  // namespace

Preferences::Preferences() : Preferences(Engine::Get().config.dataDir + "/preferences.json") {}

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    std::error_code ignored;
    if (!fs::exists(path_, ignored)) return;
    try {
        // Both maps are assigned only after parsing and conversion succeed, so an exception leaves
        // them empty. A number as value, as in {"a": 1}, also throws, since the values must be
        // strings.
        values_ = saved_ = ParseJson(ReadFile(path_).value_or("")).get<Values>();
    } catch (const std::exception&) {
        SetFileAside();
    }
}

Preferences::~Preferences() {
    Save();
}

void Preferences::SetFileAside() {
    std::error_code problem;
    std::string aside = path_ + ".unreadable";
    // Looks for a free name: ".unreadable", then ".unreadable2", ".unreadable3" and so on, so
    // earlier files survive.
    for (int number = 2; fs::exists(aside, problem); ++number)
        aside = fmt::format("{}.unreadable{}", path_, number);
    fs::rename(path_, aside, problem);
    mayWrite_ = !problem;
    Log::Error("{} cannot be read; it is kept as {}", path_, problem ? "it is" : aside);
    values_[kSetAsideKey] = problem ? path_ : aside;
    if (mayWrite_) Save();
}

bool Preferences::TakeFoundUnreadable() {
    if (values_.erase(kSetAsideKey) == 0) return false;
    Save();
    return true;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    // Text that does not parse as a number gives the fallback too.
    return ParseNumber<int>(GetString(key)).value_or(fallback);
}

void Preferences::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

// With 3 in the file and 5 set since, the key returns to 3; a key the file lacks is removed.
void Preferences::Undo(const std::string& key) {
    const auto saved = saved_.find(key);
    if (saved == saved_.end()) {
        values_.erase(key);
    } else {
        values_[key] = saved->second;
    }
}

bool Preferences::Save() {
    if (values_ == saved_) return true;
    try {
        if (!mayWrite_) throw std::runtime_error(path_ + " is in the way");
        WriteFileAtomically(path_, DumpJson(Json(values_)), 0600);
    } catch (const std::exception& error) {
        Log::Error("Not saved: {}", error.what());
        return false;
    }
    saved_ = values_;
    return true;
}

}  // namespace engine
