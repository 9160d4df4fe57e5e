#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

bool WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<Bytes> ReadFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    Bytes content(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(content.data(), content.size())) return std::nullopt;
    return content;
}

void WriteFileAtomically(const std::string& path, std::string_view content, int permissions) {
    fs::create_directories(fs::absolute(path).parent_path());
    const std::string draft = path + ".draft";
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    const bool written = file >= 0 && WriteAll(file, content) && fdatasync(file) == 0 &&
                         rename(draft.c_str(), path.c_str()) == 0;
    const int cause = errno;
    if (file >= 0) close(file);
    if (written) return;
    unlink(draft.c_str());
    throw std::system_error(cause, std::generic_category(), "cannot write " + path);
}

bool StaysInside(std::string_view path) {
    if (path.empty() || path.starts_with('/') || path.find('\0') != path.npos) return false;
    const fs::path steps(path);
    return std::none_of(steps.begin(), steps.end(), [](const fs::path& step) { return step == ".."; });
}

std::string BesideProgram(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

}  // namespace engine
