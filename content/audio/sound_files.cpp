/*
 * Moves whole files between disk and memory: a write goes through a temporary file and throws on
 * failure, while a failed read returns nothing.
 */
#include "sound_files.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace content {

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // A name of its own per process and thread, in case two writers make the same file at once.
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000000);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a disk that fills up late still shows in the test
        // below. That one test also covers the open and the write, since a stream's failure state
        // persists.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write '" + temporary.string() + "'");
        }
    }
    std::error_code error;
    // The temporary file shares the target's folder, so the rename stays within one file system.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot replace '" + path.string() + "': " + error.message());
    }
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    // Opening at the end makes tellg report the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace content
