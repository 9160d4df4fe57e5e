#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace morvelle {

DataFolderInUse::DataFolderInUse(const std::string& folder)
    : std::runtime_error(fmt::format("另一个游戏正在使用数据文件夹 {}，请先关闭它。", folder)) {}

DataFolderLock::DataFolderLock(const std::string& folder) {
    // A folder that cannot be made fails below, at the lock's file.
    engine::MakePrivateFolder(folder);
    const std::string path = folder + "/lock";
    file_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file_ < 0) {
        // A folder that takes no new file, such as on a full disk, may still be played on.
        engine::Log::Warning("The data folder cannot be kept to one game: {}: {}", path,
                             std::strerror(errno));
        return;
    }
    if (flock(file_, LOCK_EX | LOCK_NB) == 0) return;
    const int cause = errno;
    close(file_);
    file_ = -1;
    if (cause == EWOULDBLOCK) throw DataFolderInUse(folder);
    engine::Log::Warning("The data folder cannot be kept to one game: {}: {}", path, std::strerror(cause));
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : file_(std::exchange(other.file_, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (file_ >= 0) close(file_);
}

}  // namespace morvelle
