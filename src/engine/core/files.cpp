#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::error_code MakePrivateFolder(const std::string& path) {
    fs::path made;
    for (const fs::path& step : fs::absolute(path).lexically_normal()) {
        made /= step;
        if (step.empty() || mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return {errno, std::generic_category()};
    }
    if (!fs::is_directory(made)) return std::make_error_code(std::errc::not_a_directory);
    return {};
}

void WriteFileAtomically(const std::string& path, std::string_view content, int permissions) {
    if (const auto error = MakePrivateFolder(fs::absolute(path).parent_path()))
        throw std::system_error(error, "cannot make the folder of " + path);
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

bool AppendToFile(const std::string& path, std::string_view content) {
    if (MakePrivateFolder(fs::absolute(path).parent_path())) return false;
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return false;
    // A file that an earlier version made open to others is closed to them at its next line.
    const bool written = fchmod(file, 0600) == 0 && WriteAll(file, content);
    close(file);
    return written;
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
