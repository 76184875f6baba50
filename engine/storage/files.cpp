#include "engine/storage/files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine::Files {

namespace {

std::string Reason() { return std::strerror(errno); }

// Writes everything, retrying short and interrupted writes.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

std::string ReadAll(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw FileNotFoundError("the file " + file.string() + " does not exist");
        throw FileError("cannot open " + file.string() + ": " + Reason());
    }
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string reason = Reason();
            ::close(fd);
            throw FileError("cannot read " + file.string() + ": " + reason);
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    const std::filesystem::path temporary =
        file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(temporaryCounter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError("cannot write " + file.string() + ": " + Reason());
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const std::string reason = Reason();
        ::close(fd);
        ::unlink(temporary.c_str());
        throw FileError("cannot write " + file.string() + ": " + reason);
    }
    if (::close(fd) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        throw FileError("cannot write " + file.string() + ": " + reason);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        throw FileError("cannot replace " + file.string() + ": " + reason);
    }
    SyncFolder(folder);
}

}  // namespace engine::Files
