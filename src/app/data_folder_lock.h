#pragma once

#include <stdexcept>
#include <string>

namespace morvelle {

/// Another run of the app plays on the data folder.
class DataFolderInUse : public std::runtime_error {
public:
    explicit DataFolderInUse(const std::string& folder);
};

/// Keeps a data folder to one run of the app while it lives, since two games on one folder overwrite each
/// other's records. It is the kernel's lock on a file in the folder, so it goes with the process however the
/// process ends, and a file left behind by a killed run holds nothing.
class DataFolderLock {
public:
    /// Makes the folder if need be. Throws `DataFolderInUse` when another run holds it.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int file_ = -1;
};

}  // namespace morvelle
