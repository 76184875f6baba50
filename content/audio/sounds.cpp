#include "sounds.h"

#include <string>

#include "content/audio/synthesis_digest.h"
#include "fnv_hash.h"
#include "parallel.h"
#include "sound_files.h"
#include "synth/clips.h"
#include "synth/song_recipes.h"
#include "synth/song_renderer.h"
#include "wav.h"

namespace content {

namespace {


// Songs are stereo at 22,050 Hz: their voices are soft and hold almost nothing above 8 kHz, and
// the half rate halves their memory (a 100 s song is 8.8 MB). Clips are mono at 44,100 Hz so that
// they can be placed in the world and keep their crisp attacks.
constexpr int kSongSampleRate = 22050;

constexpr SoundInfo kSounds[] = {
    {"bubble", SoundKind::Clip, SoundScene::CellStage, 0, false},
    {"playerEat", SoundKind::Clip, SoundScene::CellStage, 1, false},
    {"enemyEat", SoundKind::Clip, SoundScene::CellStage, 2, false},
    {"electro", SoundKind::Clip, SoundScene::CellStage, 3, true},
    {"click", SoundKind::Clip, SoundScene::Interface, -1, false},
    {"menuTidePool", SoundKind::Song, SoundScene::Menu, -1, true},
    {"menuMoonJelly", SoundKind::Song, SoundScene::Menu, -1, true},
    {"editorCoralWorkshop", SoundKind::Song, SoundScene::CreatureEditor, -1, true},
    {"editorKelpGarden", SoundKind::Song, SoundScene::CreatureEditor, -1, true},
    {"cellDrift", SoundKind::Song, SoundScene::CellStage, -1, false},
    {"cellCurrent", SoundKind::Song, SoundScene::CellStage, -1, false},
    {"cellAbyss", SoundKind::Song, SoundScene::CellStage, -1, false},
    {"cellSunbeam", SoundKind::Song, SoundScene::CellStage, -1, false},
    {"cellBloom", SoundKind::Song, SoundScene::CellStage, -1, false},
};

}  // namespace

std::span<const SoundInfo> Sounds::All() { return kSounds; }

const SoundInfo* Sounds::Find(std::string_view name) {
    for (const SoundInfo& s : kSounds)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<const SoundInfo*> Sounds::Songs(SoundScene scene) {
    std::vector<const SoundInfo*> out;
    for (const SoundInfo& s : kSounds)
        if (s.kind == SoundKind::Song && s.scene == scene) out.push_back(&s);
    return out;
}

std::vector<const SoundInfo*> Sounds::Clips(SoundScene scene) {
    std::vector<const SoundInfo*> out;
    for (const SoundInfo& s : kSounds)
        if (s.kind == SoundKind::Clip && s.scene == scene && s.clipId >= 0) out.push_back(&s);
    return out;
}

Pcm Sounds::Generate(std::string_view name) {
    using namespace synth;
    if (name == "bubble") return RenderBubbleClip();
    if (name == "playerEat") return RenderPlayerEatClip();
    if (name == "enemyEat") return RenderEnemyEatClip();
    if (name == "electro") return RenderElectroClip();
    if (name == "click") return RenderClickClip();
    const SoundInfo* info = Find(name);
    const SongRecipe* recipe = FindSongRecipe(name);
    if (info == nullptr || recipe == nullptr) throw UnknownSoundError("no sound named '" + std::string(name) + "'");
    return RenderSong(*recipe, kSongSampleRate);
}

std::uint64_t Sounds::VersionHash() {
    FnvHash h;
    // The synthesis code's digest changes with any edit to it (voices, effects, mastering, clips,
    // encoding), so caches made by a build that sounds different are never reused.
    h.Number(kSynthesisDigest).Number(kSongSampleRate).Number(synth::kClipSampleRate);
    for (const SoundInfo& s : kSounds) {
        h.Text(s.name).Number(static_cast<std::uint64_t>(s.kind)).Number(static_cast<std::uint64_t>(s.scene));
        h.Number(static_cast<std::uint64_t>(s.clipId)).Number(s.looped);
    }
    for (const synth::SongRecipe& r : synth::SongRecipes()) h.Number(synth::HashRecipe(r));
    return h.Value();
}

void WriteAllSounds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::span<const SoundInfo> all = Sounds::All();
    ParallelFor(all.size(), 0, [&](std::size_t i) {
        WriteFileAtomically(dir / (std::string(all[i].name) + ".wav"), EncodeWav(Sounds::Generate(all[i].name)));
    });
}

}  // namespace content
