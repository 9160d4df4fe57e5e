/*
 * Makes a uniquely named folder under the system's temporary path, or throws, and deletes it with
 * its contents on destruction, ignoring errors.
 */
#include "engine/core/temp_dir.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "scratch-XXXXXX") {
    // Fills in the X's within path_ itself, which then holds the real name.
    if (!mkdtemp(path_.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
