#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// Raw bytes. A string, so that they pass to and from every library without a copy.
using Bytes = std::string;

/// The whole of a regular file, or nothing when it cannot be read.
std::optional<Bytes> ReadFile(const std::string& path);

// Files and folders are made here alone, for their owner: what the app keeps is the player's, and no other
// user of the machine may read it. A caller that means to share a file says so with its permissions.

/// Makes the folder and every missing folder above it, each open to its owner alone (0700); folders that
/// are there already stay as they are. The error, when one cannot be made.
std::error_code MakePrivateFolder(const std::string& path);

/// Replaces the file in one step: a reader, or the next start after a crash, finds the old or the new
/// content and never a mix. Makes the folder if need be. Throws when the file cannot be written.
void WriteFileAtomically(const std::string& path, std::string_view content, int permissions = 0600);

/// Adds to the end of the file, made if need be, and leaves it readable by its owner alone. False when it
/// cannot be written.
bool AppendToFile(const std::string& path, std::string_view content);

/// Whether `path`, joined to a folder, names something inside that folder.
bool StaysInside(std::string_view path);

/// The path of `name` in the folder that holds the running program's bin/, such as "package".
std::string BesideProgram(std::string_view name);

}  // namespace engine
