#pragma once
// AudioController: the one player of the game's music and sound effects, for the whole run.
//
// Each scene hands over its soundtrack when it starts and starts the music:
//     AudioController::main->PlaySong(soundtrack, true);    // menu and editor: one looped song
//     AudioController::main->PlaySong(soundtrack, false);   // cell stage: an endless shuffle
// A scene's songs are drawn from that scene's shuffle register, which lives as long as the
// controller: coming back to a scene goes on with its cycle, so no song repeats until all of
// them have played. In the shuffle each song chains to the next after its length in real time
// (the game's pause does not hold the music; the global sound pause holds song and chain).
//
// Sound effects play on pooled audio players (copies of `firstAudioObject`): placed at a
// position, or attached to a node, and back in the pool when the clip has played (plus a
// little), or at once through StopSound. A looped player comes back only through StopSound; a
// player attached to an object that is destroyed goes with it and never comes back.
//
// The controller keeps its registers across scene loads, so it sits on the persistent
// application object (its node survives every load).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "game/app/scene_name.h"
#include "game/audio/soundtrack.h"

class AudioController : public engine::Behaviour {
    ENGINE_COMPONENT(AudioController)
public:
    // One pooled audio player: a copy of `firstAudioObject` and its source.
    struct AudioObject {
        AudioObject() = default;
        explicit AudioObject(engine::SceneObject& copy);

        // Its node has not been destroyed.
        bool Exists() const { return static_cast<bool>(transform) && static_cast<bool>(source); }
        // Sets the clip and plays it.
        void Play(const engine::AudioClip& clip);
        void SetLoop(bool loop);
        // Attaches it to `node`, at the node's own position.
        void SetParent(engine::Transform& node);
        void SetPosition(engine::Vector3 position);
        void Stop();

        bool operator==(const AudioObject& other) const { return source == other.source; }

        engine::Ref<engine::AudioSource> source;
        engine::Ref<engine::Transform> transform;
    };

    // A scene's shuffle: which of its songs have played in the current cycle.
    struct SongsRegister {
        SongsRegister() = default;
        explicit SongsRegister(std::uint8_t amount);

        // A song not played yet in this cycle, drawn uniformly; once every song has played the
        // cycle starts over (the next may be the one that ended this cycle). Needs amount ≥ 1.
        std::uint8_t GetSongId();
        void Reset();

        std::uint8_t amount = 0;
        std::vector<bool> played;
        std::uint8_t playedSongsAmount = 0;
    };

    // The name of the one next-song routine.
    static constexpr std::string_view playNextSong = "PlayNextSong";
    // How long after its clip's end a finished player goes back to the pool.
    static constexpr float returnDelay = 0.1f;
    // Less of a song than this left when its time is up counts as its end.
    static constexpr float minimumWait = 0.05f;

    // The controller of the run; set when it wakes.
    static inline AudioController* main = nullptr;

    // --- soundtrack ---
    // Nothing changes while a soundtrack of the same scene is set; otherwise it becomes the
    // current one, with its scene's register (made from its songs the first time).
    void SetSoundtrack(std::shared_ptr<const Soundtrack> value);

    // --- music ---
    void PlaySong() { PlaySong(true); }
    void PlaySong(std::shared_ptr<const Soundtrack> value, bool loop = true);
    // Draws the scene's next song and plays it, unless music is muted or the drawn song is
    // already playing. Not looped, the song chains to the next one after its length.
    void PlaySong(bool loop);
    void MuteMusic();
    // Plays again with the music source's current loop setting: the menu's looped song, the
    // cell stage's shuffle.
    void UnmuteMusic();

    // --- sounds ---
    // Sounds already playing are not affected; a sound asked for while muted takes a player
    // for the clip's length but is silent.
    void MuteSound() { mutedSound = true; }
    void UnmuteSound() { mutedSound = false; }
    AudioObject PlaySound(std::uint8_t clipId, bool loop);
    // Not looped, at a world position.
    AudioObject PlaySound(std::uint8_t clipId, engine::Vector3 position);
    // Attached to `parent`.
    AudioObject PlaySound(std::uint8_t clipId, engine::Transform& parent, bool loop);
    // Stops it and puts it back in the pool at once.
    void StopSound(AudioObject player);

    // Fields keep the game's names; set `firstAudioObject` and `songSource` before it wakes.
    engine::Ref<engine::SceneObject> firstAudioObject;  // an inactive template with an AudioSource
    engine::Ref<engine::AudioSource> songSource;
    std::deque<AudioObject> queue;  // idle players, oldest first
    std::map<SceneName, SongsRegister> songsRegisters;
    SongsRegister* songsRegister = nullptr;  // the current scene's, inside songsRegisters
    std::shared_ptr<const Soundtrack> soundtrack;
    bool mutedMusic = false, mutedSound = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCopied(const engine::CloneMap& clones) override;

private:
    engine::Routine PlayNextSong(float seconds);
    engine::Routine ReturnWhenPlayed(AudioObject player, std::uint64_t lease, float seconds);
    AudioObject TakePlayer();
    void ReturnToPool(const AudioObject& player);
    // Drops the leases of players that were destroyed with the objects they were attached to.
    void ForgetDestroyedPlayers();

    // Which use of a lent player is current: a player that StopSound returned early and that
    // was lent again must not be returned by the first use's timer.
    std::map<engine::Ref<engine::AudioSource>, std::uint64_t> leases_;
    std::uint64_t nextLease_ = 1;
};
