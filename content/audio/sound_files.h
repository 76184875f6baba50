#pragma once
// Whole-file reads and writes for the sound files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace content {

// Writes a temporary file beside `path`, then renames it over `path`: a reader sees the old file
// or the whole new one, never a part. Throws std::runtime_error naming the path on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The file's bytes, or nothing if it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace content
