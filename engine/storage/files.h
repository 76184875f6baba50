#pragma once
// Whole-file reads and writes. A write replaces the file atomically: the bytes go to a temporary
// file beside it, are flushed to the disk, and the temporary file is renamed over the old one, so
// a crash mid-write leaves the old file whole.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file that cannot be read or written; the message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that does not exist.
class FileNotFoundError : public FileError {
public:
    using FileError::FileError;
};

namespace Files {
// The whole content; FileNotFoundError when the file does not exist.
std::string ReadAll(const std::filesystem::path& file);
// Creates or replaces the file with the bytes; the folder must exist.
void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes);
}  // namespace Files

}  // namespace engine
