/*
 * Serves sounds from WAV files on disk and generates those whose file fails its check. Load and
 * IsCached judge a file through ReadIntact, which recomputes the checksum line from the bytes and
 * then decodes them, while Store writes both files. Sounds::VersionHash is part of the folder
 * name, so a changed hash starts an empty folder. The object itself holds two paths set at
 * construction; what is cached is read from disk on each call.
 */
#include "sound_cache.h"

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "fnv_hash.h"
#include "parallel.h"
#include "sound_files.h"
#include "sounds.h"
#include "wav.h"

namespace content {

namespace {

constexpr std::string_view kFolderPrefix = "sounds-";
constexpr std::size_t kHashDigits = 16;

// Pads to 16 lower-case digits, so 255 gives 00000000000000ff; IsCacheFolderName relies on that
// fixed width and case.
std::string Hex(std::uint64_t value) {
    char text[kHashDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The checksum line: the file's size and its digest.
std::string ChecksumOf(std::span<const std::uint8_t> bytes) {
    return std::to_string(bytes.size()) + " " + Hex(FnvHash().Words(bytes).Value()) + "\n";
}

bool IsCacheFolderName(const std::string& name) {
    // The name must be 7 + 16 = 23 characters long, and rfind from position 0 tests the start
    // alone. Whatever passes may be deleted with its contents, so the match has to stay strict.
    if (name.size() != kFolderPrefix.size() + kHashDigits || name.rfind(kFolderPrefix, 0) != 0) return false;
    for (std::size_t i = kFolderPrefix.size(); i < name.size(); ++i)
        if (std::string_view("0123456789abcdef").find(name[i]) == std::string_view::npos) return false;
    return true;
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path root)
    : root_(std::move(root)), folder_(root_ / (std::string(kFolderPrefix) + Hex(Sounds::VersionHash()))) {}

std::filesystem::path SoundCache::WavPath(std::string_view name) const { return folder_ / (std::string(name) + ".wav"); }

std::filesystem::path SoundCache::ChecksumPath(std::string_view name) const {
    return folder_ / (std::string(name) + ".wav.fnv");
}

namespace {

// The decoded cached sound, or nothing if its file or checksum is missing or does not match.
std::optional<Pcm> ReadIntact(const std::filesystem::path& wav, const std::filesystem::path& checksum) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(wav);
    std::optional<std::vector<std::uint8_t>> expected = ReadWholeFile(checksum);
    if (!bytes || !expected) return std::nullopt;
    // The whole line is compared, final newline included, so a checksum file that was cut short
    // counts as a mismatch.
    if (std::string(expected->begin(), expected->end()) != ChecksumOf(*bytes)) return std::nullopt;
    // Bytes that match their checksum can still fail to decode; that counts as not cached, so the
    // sound is made again.
    try {
        return DecodeWav(*bytes);
    } catch (const WavError&) {
        return std::nullopt;
    }
}

}  // namespace

void SoundCache::Store(std::string_view name, const Pcm& pcm) const {
    std::filesystem::create_directories(folder_);
    std::vector<std::uint8_t> bytes = EncodeWav(pcm);
    std::string checksum = ChecksumOf(bytes);
    // The checksum goes last: until it is written, the new file does not count as cached.
    WriteFileAtomically(WavPath(name), bytes);
    WriteFileAtomically(ChecksumPath(name), std::span(reinterpret_cast<const std::uint8_t*>(checksum.data()), checksum.size()));
}

bool SoundCache::IsCached(std::string_view name) const { return ReadIntact(WavPath(name), ChecksumPath(name)).has_value(); }

Pcm SoundCache::Load(std::string_view name) const {
    // The name is checked against the catalogue before it becomes part of a path.
    if (Sounds::Find(name) == nullptr) throw UnknownSoundError("no sound named '" + std::string(name) + "'");
    if (std::optional<Pcm> cached = ReadIntact(WavPath(name), ChecksumPath(name))) return std::move(*cached);
    Pcm pcm = Sounds::Generate(name);
    try {
        Store(name, pcm);
    } catch (const std::exception&) {
        // A read-only or full disk: the sound is still good, it will only be made again next time.
    }
    return pcm;
}

void SoundCache::RemoveOtherVersions() const {
    std::error_code ignored;
    if (!std::filesystem::is_directory(root_, ignored)) return;
    // Folders are collected first and removed after the walk, because deleting entries under a
    // running directory_iterator leaves unspecified what it visits next.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ignored)) {
        if (entry.is_directory(ignored) && IsCacheFolderName(entry.path().filename().string()) && entry.path() != folder_)
            stale.push_back(entry.path());
    }
    for (const std::filesystem::path& path : stale) std::filesystem::remove_all(path, ignored);
}

int SoundCache::Prepare(std::span<const std::string_view> names, unsigned threads) const {
    std::vector<std::string_view> missing;
    for (std::string_view name : names) {
        // An unknown name throws here, before anything has been generated or written.
        if (Sounds::Find(name) == nullptr) throw UnknownSoundError("no sound named '" + std::string(name) + "'");
        if (!IsCached(name)) missing.push_back(name);
    }
    // Each index writes the files of its own entry in missing. Store's exceptions are not
    // swallowed here as they are in Load.
    ParallelFor(missing.size(), threads, [&](std::size_t i) { Store(missing[i], Sounds::Generate(missing[i])); });
    return static_cast<int>(missing.size());
}

int SoundCache::Prepare(unsigned threads) const {
    RemoveOtherVersions();
    std::vector<std::string_view> names;
    for (const SoundInfo& s : Sounds::All()) names.push_back(s.name);
    return Prepare(names, threads);
}

}  // namespace content
