/*
 * Makes the textures as a list of jobs that ParallelFor spreads over threads, then serves them by
 * index or id. Each job writes only slots set aside for it before the threads start, so the jobs
 * need no lock. Backgrounds stay out of that list: each is made behind its own once_flag when
 * first asked for.
 */
#include "content/textures/texture_library.h"

#include <algorithm>
#include <functional>
#include <thread>

#include "content/audio/parallel.h"
#include "content/textures/body_masks.h"
#include "content/textures/sprites.h"
#include "engine/render/texture.h"

namespace content {

namespace {
constexpr unsigned kMaxThreads = 8;
// The ids are literals, so the views that icons_ keeps of them stay valid for the whole run.
constexpr std::string_view kAbilityIds[] = {"Electro", "Pump", "Spinner", "Speedup", "Ink", "Poison"};
}

// The static is initialised once even when several threads call at the same time.
// hardware_concurrency may return 0 when the number is unknown, which the clamp raises to 1.
const TextureLibrary& TextureLibrary::Get() {
    // Pictures are small in memory, so more threads than for the songs pay off.
    static const std::unique_ptr<TextureLibrary> library = Make(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
    return *library;
}

std::unique_ptr<TextureLibrary> TextureLibrary::Make(unsigned threads) {
    auto library = std::make_unique<TextureLibrary>();
    TextureLibrary& l = *library;
    l.threads_ = threads;
    // Every job fills a slot of its own; the biggest come first so the threads finish together.
    std::vector<std::function<void()>> jobs;
    for (int q = BodyShape::qualityCount - 1; q >= 0; --q) {
        auto& patterns = l.patterns_[static_cast<std::size_t>(q)];
        // The vector gets its full size before any job refers to it; growing it while threads
        // write would move the slots under them.
        patterns.resize(static_cast<std::size_t>(BodyMasks::PatternCount()));
        for (int p = 0; p < BodyMasks::PatternCount(); ++p)
            jobs.emplace_back([&patterns, p, q] { patterns[static_cast<std::size_t>(p)] = BodyMasks::Pattern(p, q); });
        for (int b = 0; b < BodyShape::bodyCount; ++b)
            jobs.emplace_back([&l, b, q] { l.bases_[static_cast<std::size_t>(q)][static_cast<std::size_t>(b)] = BodyMasks::Base(b, q); });
    }
    jobs.emplace_back([&l] {
        l.glow = Sprites::Glow();
        l.spark = Sprites::Spark();
        l.cloud = Sprites::Cloud();
        l.currentArrows = Sprites::CurrentArrows();
        l.bar = Sprites::Bar();
        l.joystickBase = Sprites::JoystickBase();
        l.joystickKnob = Sprites::JoystickKnob();
        l.healthGlyph = Sprites::HealthGlyph();
        l.staminaGlyph = Sprites::StaminaGlyph();
    });
    l.icons_.resize(std::size(kAbilityIds));
    for (std::size_t i = 0; i < std::size(kAbilityIds); ++i)
        jobs.emplace_back([&l, i] { l.icons_[i] = {kAbilityIds[i], Sprites::AbilityIcon(kAbilityIds[i])}; });
    ParallelFor(jobs.size(), threads, [&jobs](std::size_t i) { jobs[i](); });
    return library;
}

// The table is indexed by quality first, the other way round from the arguments. A negative value
// also throws out_of_range, since the cast turns it into a huge index.
const TextureLibrary::TexturePtr& TextureLibrary::BodyBase(int bodyId, int quality) const {
    return bases_.at(static_cast<std::size_t>(quality)).at(static_cast<std::size_t>(bodyId));
}

const std::vector<TextureLibrary::TexturePtr>& TextureLibrary::Patterns(int quality) const {
    return patterns_.at(static_cast<std::size_t>(quality));
}

const TextureLibrary::TexturePtr& TextureLibrary::Background(int episode) const {
    LazyBackground& slot = backgrounds_.at(static_cast<std::size_t>(episode));
    // Callers asking for the same episode wait here until it is made. If making it throws, the
    // flag stays unset and the next call tries again.
    std::call_once(slot.made, [&slot, episode] { slot.texture = Backgrounds::Episode(episode); });
    return slot.texture;
}

TextureLibrary::TexturePtr TextureLibrary::AbilityIcon(std::string_view abilityId) const {
    for (const auto& [id, texture] : icons_)
        if (id == abilityId) return texture;
    return nullptr;
}

std::vector<TextureLibrary::TexturePtr> TextureLibrary::All() const {
    std::vector<TexturePtr> all;
    for (const auto& level : bases_) all.insert(all.end(), level.begin(), level.end());
    for (const auto& level : patterns_) all.insert(all.end(), level.begin(), level.end());
    // Makes the pictures in parallel first, so that the loop below only collects them, in episode
    // order whichever thread finished first.
    ParallelFor(Backgrounds::episodeCount, threads_, [this](std::size_t e) { Background(static_cast<int>(e)); });
    for (int e = 0; e < Backgrounds::episodeCount; ++e) all.push_back(Background(e));
    for (const TexturePtr& t : {glow, spark, cloud, currentArrows, bar, joystickBase, joystickKnob, healthGlyph, staminaGlyph}) all.push_back(t);
    for (const auto& icon : icons_) all.push_back(icon.second);
    return all;
}

}  // namespace content
