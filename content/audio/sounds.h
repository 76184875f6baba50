#pragma once
// The catalogue of the game's sounds and music, every one synthesised here from code: each is
// listed by name with what it is for, and generated on demand as 16-bit PCM. The same build
// always gives the same bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pcm.h"

namespace content {

enum class SoundKind { Clip, Song };

// Whose soundtrack a sound belongs to; the first three match the game's scene indices.
enum class SoundScene { Menu = 0, CreatureEditor = 1, CellStage = 2, Interface = 3 };

struct SoundInfo {
    std::string_view name;
    SoundKind kind;
    SoundScene scene;
    int clipId;   // its index in the scene's list of sound clips; -1 for songs and the click
    bool looped;  // meant to be played in a loop (menu and editor songs, the electric hum)
};

class UnknownSoundError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Sounds {
public:
    // Cell stage clips, in clip id order, then the click, then every song by scene.
    static std::span<const SoundInfo> All();
    static const SoundInfo* Find(std::string_view name);
    // A scene's songs in playlist order.
    static std::vector<const SoundInfo*> Songs(SoundScene scene);
    // A scene's sound clips in clip id order.
    static std::vector<const SoundInfo*> Clips(SoundScene scene);

    // Synthesises the sound; throws UnknownSoundError for a name not in the catalogue. Clips take
    // milliseconds; a song takes a fraction of a second (see the sound cache).
    static Pcm Generate(std::string_view name);

    // Identifies the output of this build's generators: it changes whenever a song's recipe, the
    // catalogue, or any source of the synthesis code changes.
    static std::uint64_t VersionHash();
};

// Writes every sound as `<name>.wav` into `dir` (created if missing), generating in parallel.
void WriteAllSounds(const std::filesystem::path& dir);

}  // namespace content
