#pragma once
// Keeps the generated sounds as WAV files, so that a start after the first one reads them
// instead of synthesising them again. The files live in `<root>/sounds-<version hash>/`, each
// beside a checksum of its bytes; a file that is missing, damaged or of another version is made
// anew.
//
// At start-up the game prepares the cache (the first run synthesises everything, a few seconds on
// a few threads; later runs only check the files) and then loads each scene's sounds from it.

#include <filesystem>
#include <span>
#include <string_view>

#include "pcm.h"

namespace content {

class SoundCache {
public:
    // `root`: a folder the caller owns, such as the game's data folder.
    explicit SoundCache(std::filesystem::path root);

    const std::filesystem::path& Folder() const { return folder_; }

    // The sound from its cached file when that is intact, otherwise generated and stored (a
    // cache that cannot be written only costs the time to generate). Throws UnknownSoundError.
    Pcm Load(std::string_view name) const;

    // Whether the cached file of the sound is present and intact.
    bool IsCached(std::string_view name) const;

    // Caches every sound of the catalogue that is not cached yet, generating on up to `threads`
    // threads (0: a few), and removes the cache folders of other versions. Returns how many sounds
    // were generated. Throws std::runtime_error if a file cannot be written.
    int Prepare(unsigned threads = 0) const;
    // The same for the named sounds only (a scene's soundtrack, say); other versions stay.
    int Prepare(std::span<const std::string_view> names, unsigned threads = 0) const;

    // Deletes the folders that caches of other versions left under the root; nothing else.
    void RemoveOtherVersions() const;

private:
    std::filesystem::path WavPath(std::string_view name) const;
    std::filesystem::path ChecksumPath(std::string_view name) const;
    void Store(std::string_view name, const Pcm& pcm) const;

    std::filesystem::path root_, folder_;
};

}  // namespace content
