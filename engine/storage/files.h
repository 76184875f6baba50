#pragma once
// Whole-file reads and writes. A write replaces the file atomically: the bytes go to a temporary
// file beside it, are flushed to the disk, and the temporary file is renamed over the old one, so
// a crash mid-write leaves the old file whole.
//
// Each attempt writes its own temporary file, named after the target with ".tmp." and a random
// suffix, and holds a lock on it until it is renamed. A temporary file of the same target that
// nobody holds was left by a crash: the next write of that target removes it.
//
// Reads of outside input pass a size limit: a larger file (or an endless one, such as a device)
// fails with FileTooLargeError after reading one byte past the limit, never more.

#include <cstddef>
#include <filesystem>
#include <limits>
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

// A file larger than the limit its reader allows.
class FileTooLargeError : public FileError {
public:
    using FileError::FileError;
};

namespace Files {
inline constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// The whole content; FileNotFoundError when the file does not exist, FileTooLargeError when it
// holds more than maxBytes.
std::string ReadAll(const std::filesystem::path& file, std::size_t maxBytes = unlimited);
// The whole content of an open descriptor (standard input, a pipe), read to its end;
// FileTooLargeError past maxBytes. `name` is what messages call it.
std::string ReadAll(int fd, std::string_view name, std::size_t maxBytes);
// Creates or replaces the file with the bytes; the folder must exist.
void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes);
}  // namespace Files

}  // namespace engine
