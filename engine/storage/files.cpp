#include "engine/storage/files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {

namespace {

constexpr std::string_view temporaryMark = ".tmp.";
// Attempts at a fresh temporary name before a write gives up.
constexpr int temporaryAttempts = 8;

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

// 16 random hexadecimal digits from the kernel.
std::string RandomSuffix() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        // Without the kernel's generator the time and the address of a local still differ
        // between attempts; a clash is caught by O_EXCL and tried again.
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<std::uintptr_t>(&bits);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string suffix(16, '0');
    for (char& c : suffix) {
        c = digits[bits & 0xF];
        bits >>= 4;
    }
    return suffix;
}

bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A new temporary file beside `file`, open for writing and locked, with its path.
int CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = file.string() + std::string(temporaryMark) + RandomSuffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw FileError("cannot write " + file.string() + ": " + Reason());
        }
        // A cleaner may have taken the file for a stale one between its creation and the lock:
        // only a file that is still there once locked is ours.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (SameFile(fd, temporary)) return fd;
        ::close(fd);
    }
    throw FileError("cannot write " + file.string() + ": no free temporary name");
}

// Removes the temporary files of `file` that no writer holds: a crash left them.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(temporaryMark);
    std::error_code ec;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec);
    // A folder that cannot be listed has nothing to clean; the write itself reports the folder.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, entry.path())) ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

}  // namespace

std::string ReadAll(int fd, std::string_view name, std::size_t maxBytes) {
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        // At most one byte past the limit is read: it tells a file at the limit from a larger one.
        const std::size_t left = maxBytes - content.size();
        const std::size_t want = left < sizeof buffer ? left + 1 : sizeof buffer;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot read " + std::string(name) + ": " + Reason());
        }
        if (n == 0) return content;
        if (static_cast<std::size_t>(n) > left)
            throw FileTooLargeError(std::string(name) + " is larger than " + std::to_string(maxBytes) + " bytes");
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ReadAll(const std::filesystem::path& file, std::size_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw FileNotFoundError("the file " + file.string() + " does not exist");
        throw FileError("cannot open " + file.string() + ": " + Reason());
    }
    try {
        std::string content = ReadAll(fd, "the file " + file.string(), maxBytes);
        ::close(fd);
        return content;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    RemoveStaleTemporaries(file);
    std::filesystem::path temporary;
    const int fd = CreateTemporary(file, temporary);
    const auto fail = [&](const std::string& what) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        ::close(fd);
        throw FileError(what + file.string() + ": " + reason);
    };
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) fail("cannot write ");
    // Renamed while still locked, so that no cleaner takes it for a stale one.
    if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot replace ");
    // The bytes were flushed before the rename; closing only releases the lock.
    ::close(fd);
    SyncFolder(folder);
}

}  // namespace engine::Files
