#include "game/audio/audio_controller.h"

#include <cassert>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/transform.h"

// --- AudioObject ---

AudioController::AudioObject::AudioObject(engine::SceneObject& copy)
    : source(copy.GetComponent<engine::AudioSource>()), transform(&copy.transform()) {
    assert(source && "the audio player template has no AudioSource");
}

void AudioController::AudioObject::Play(const engine::AudioClip& clip) {
    source->SetClip(clip);
    source->Play();
}

void AudioController::AudioObject::SetLoop(bool loop) { source->loop = loop; }

void AudioController::AudioObject::SetParent(engine::Transform& node) {
    transform->SetParent(&node, false);
    transform->SetLocalPosition(engine::Vector3{});
}

void AudioController::AudioObject::SetPosition(engine::Vector3 position) { transform->SetPosition(position); }

void AudioController::AudioObject::Stop() { source->Stop(); }

// --- SongsRegister ---

AudioController::SongsRegister::SongsRegister(std::uint8_t amount_) : amount(amount_), played(amount_, false) {}

std::uint8_t AudioController::SongsRegister::GetSongId() {
    assert(amount > 0 && "a register without songs has nothing to draw");
    // The music draws from its own generator: songs chain on real time, and draws from the
    // shared one at frames that depend on the clock would change a seeded game's course.
    static engine::ClockRandom shuffle;
    int id = 0;
    do {
        id = shuffle.Next(0, amount);
    } while (played[id]);
    played[id] = true;
    ++playedSongsAmount;
    if (playedSongsAmount >= amount) Reset();
    return static_cast<std::uint8_t>(id);
}

void AudioController::SongsRegister::Reset() {
    played.assign(amount, false);
    playedSongsAmount = 0;
}

// --- AudioController ---

void AudioController::Awake() {
    assert(firstAudioObject && songSource && "the audio controller needs its player template and music source");
    main = this;
}

void AudioController::OnDestroy() {
    if (main == this) main = nullptr;
}

void AudioController::OnCopied(const engine::CloneMap&) {
    songsRegister = soundtrack ? &songsRegisters[soundtrack->scene] : nullptr;
    leases_.clear();
}

void AudioController::SetSoundtrack(std::shared_ptr<const Soundtrack> value) {
    if (!value || (soundtrack && soundtrack->scene == value->scene)) return;
    soundtrack = std::move(value);
    auto found = songsRegisters.find(soundtrack->scene);
    if (found == songsRegisters.end())
        found = songsRegisters.emplace(soundtrack->scene, SongsRegister(static_cast<std::uint8_t>(soundtrack->songs.size()))).first;
    songsRegister = &found->second;
    // A scene change has destroyed the players that were attached to the last scene's objects.
    ForgetDestroyedPlayers();
}

void AudioController::PlaySong(std::shared_ptr<const Soundtrack> value, bool loop) {
    SetSoundtrack(std::move(value));
    PlaySong(loop);
}

void AudioController::PlaySong(bool loop) {
    if (mutedMusic || !songsRegister || songsRegister->amount == 0) return;
    const engine::AudioClip& song = soundtrack->songs[songsRegister->GetSongId()];
    // A looped song ends the shuffle's chain: the last scene's next-song routine must not
    // replace it when the song it was timing ends.
    if (loop) StopRoutine(playNextSong);
    if (songSource->isPlaying() && songSource->clip() == song) return;
    songSource->SetClip(song);
    songSource->loop = loop;
    songSource->Play();
    if (!loop) {
        StopRoutine(playNextSong);
        StartRoutine(std::string(playNextSong), PlayNextSong(song.length()));
    }
}

engine::Routine AudioController::PlayNextSong(float seconds) {
    const engine::AudioClip song = songSource->clip();
    co_await engine::WaitRealSeconds{seconds};
    // The global pause (an ad on the screen) held the song: wait for the part it has left.
    for (float left = song.length() - songSource->time(); songSource->isPlaying() && songSource->clip() == song && left > minimumWait;
         left = song.length() - songSource->time())
        co_await engine::WaitRealSeconds{left};
    // The song has had its length: it is over, even if the source's clock is a hair behind, so
    // that drawing the same song again (a new cycle may start with it) plays it anew.
    songSource->Stop();
    PlaySong(false);
}

void AudioController::MuteMusic() {
    mutedMusic = true;
    songSource->Stop();
}

void AudioController::UnmuteMusic() {
    mutedMusic = false;
    PlaySong(songSource->loop);
}

AudioController::AudioObject AudioController::PlaySound(std::uint8_t clipId, bool loop) {
    assert(soundtrack && clipId < soundtrack->sounds.size() && "the soundtrack has no clip of that id");
    const engine::AudioClip clip = soundtrack && clipId < soundtrack->sounds.size() ? soundtrack->sounds[clipId] : engine::AudioClip{};
    AudioObject player = TakePlayer();
    const std::uint64_t lease = nextLease_++;
    leases_[player.source] = lease;
    if (!loop) StartRoutine(ReturnWhenPlayed(player, lease, clip.length() + returnDelay));
    player.SetLoop(loop);
    if (mutedSound) player.source->SetClip(clip);
    else player.Play(clip);
    return player;
}

AudioController::AudioObject AudioController::PlaySound(std::uint8_t clipId, engine::Vector3 position) {
    AudioObject player = PlaySound(clipId, false);
    player.SetPosition(position);
    return player;
}

AudioController::AudioObject AudioController::PlaySound(std::uint8_t clipId, engine::Transform& parent, bool loop) {
    AudioObject player = PlaySound(clipId, loop);
    player.SetParent(parent);
    return player;
}

void AudioController::StopSound(AudioObject player) {
    if (!player.Exists()) return;
    auto lent = leases_.find(player.source);
    // A player that is not lent is already in the pool.
    if (lent == leases_.end()) return;
    leases_.erase(lent);
    player.Stop();
    ReturnToPool(player);
}

engine::Routine AudioController::ReturnWhenPlayed(AudioObject player, std::uint64_t lease, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    auto lent = leases_.find(player.source);
    if (lent == leases_.end() || lent->second != lease) co_return;  // stopped early, maybe lent again
    leases_.erase(lent);
    if (player.Exists()) ReturnToPool(player);
}

AudioController::AudioObject AudioController::TakePlayer() {
    while (!queue.empty()) {
        AudioObject player = queue.front();
        queue.pop_front();
        if (player.Exists()) return player;
    }
    engine::SceneObject& copy = engine::Instantiate(*firstAudioObject, &transform());
    copy.SetActive(true);
    return AudioObject(copy);
}

void AudioController::ReturnToPool(const AudioObject& player) {
    player.transform->SetParent(&transform(), false);
    player.transform->SetLocalPosition(engine::Vector3{});
    queue.push_back(player);
}

void AudioController::ForgetDestroyedPlayers() {
    std::erase_if(leases_, [](const auto& entry) { return !entry.first; });
}
