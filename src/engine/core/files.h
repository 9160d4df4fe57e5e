#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Raw bytes. A string, so that they pass to and from every library without a copy.
using Bytes = std::string;

/// The whole of a regular file, or nothing when it cannot be read.
std::optional<Bytes> ReadFile(const std::string& path);

/// Replaces the file in one step: a reader, or the next start after a crash, finds the old or the new
/// content and never a mix. Makes the folder if need be. Throws when the file cannot be written.
void WriteFileAtomically(const std::string& path, std::string_view content, int permissions = 0644);

/// Whether `path`, joined to a folder, names something inside that folder.
bool StaysInside(std::string_view path);

/// The path of `name` in the folder that holds the running program's bin/, such as "package".
std::string BesideProgram(std::string_view name);

}  // namespace engine
