/*
 * Makes the game's sounds on worker threads while a routine on the main thread moves the bar, then
 * has the pictures made and hands over. Run starts the workers and then Load, which polls the
 * atomic count of made sounds once a frame, joins the workers and runs the two callbacks. The
 * workers share the list of names, which is changed only after JoinWorkers, and claim entries
 * through an atomic index.
 */
#include "game/menu/loading_screen.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "content/audio/sound_cache.h"
#include "content/audio/sounds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/storage/folders.h"
#include "engine/ui/text.h"
#include "game/ui/progress_bar.h"

namespace MainMenu {

namespace {
// Sound workers by default: all cores but the main thread's, at most this many.
constexpr unsigned maxDefaultThreads = 8;
}

// Threads and atomics cannot be copied, so a copy takes only the scene settings and starts idle,
// with no workers.
LoadingScreen::LoadingScreen(const LoadingScreen& other)
    : engine::Behaviour(other), screen(other.screen), progressBar(other.progressBar), status(other.status), threads(other.threads) {}

// The workers hold `this`, and destroying a joinable std::thread ends the program, so they are
// joined first.
LoadingScreen::~LoadingScreen() { JoinWorkers(); }

void LoadingScreen::OnDestroy() { JoinWorkers(); }

void LoadingScreen::Run(std::function<void()> makePictures, std::function<void()> done) {
    running_ = true;
    picturesMade_ = false;
    if (screen) screen->SetActive(true);
    StartSoundWorkers();
    Show(0, soundsStatus);
    StartRoutine(Load(std::move(makePictures), std::move(done)));
}

float LoadingScreen::Progress() const {
    // An empty list counts as all made, which also avoids dividing by zero. With 30 of 60 sounds
    // made the result is 0.7 * 0.5 = 0.35.
    const float sounds = sounds_.empty() ? 1.0f : static_cast<float>(madeSounds_.load()) / static_cast<float>(sounds_.size());
    return picturesMade_ ? 1.0f : soundsShare * sounds;
}

engine::Routine LoadingScreen::Load(std::function<void()> makePictures, std::function<void()> done) {
    // The screen is drawn once before anything else happens.
    engine::NextFrame firstFrame;
    co_await firstFrame;
    while (madeSounds_.load() < sounds_.size()) {
        Show(Progress(), soundsStatus);
        engine::NextFrame frame;
        co_await frame;
    }
    JoinWorkers();
    const double soundsDone = engine::Time::realtimeSinceStartup;
    // The pictures are made on the main thread (they become scene objects): the bar shows the
    // step first.
    Show(soundsShare, picturesStatus);
    engine::NextFrame beforePictures;
    co_await beforePictures;
    const auto picturesStart = std::chrono::steady_clock::now();
    if (makePictures) makePictures();
    picturesMade_ = true;
    const std::chrono::duration<double> pictures = std::chrono::steady_clock::now() - picturesStart;
    engine::Log::Info("loading: the sounds were ready " + std::to_string(soundsDone) + " s after the start, the pictures took " +
                      std::to_string(pictures.count()) + " s");
    Show(1, picturesStatus);
    engine::NextFrame full;
    co_await full;
    if (screen) screen->SetActive(false);
    running_ = false;
    if (done) done();
}

void LoadingScreen::StartSoundWorkers() {
    JoinWorkers();
    sounds_.clear();
    for (const content::SoundInfo& sound : content::Sounds::All()) sounds_.emplace_back(sound.name);
    nextSound_ = 0;
    madeSounds_ = 0;
    stop_ = false;
    const unsigned cores = std::thread::hardware_concurrency();
    // With 8 cores this gives 7 workers, with 16 it gives 8; hardware_concurrency may return 0
    // when the count is unknown, which gives 1.
    const unsigned wanted = threads ? threads : std::clamp(cores > 1 ? cores - 1 : 1u, 1u, maxDefaultThreads);
    const unsigned count = std::max(1u, std::min(wanted, static_cast<unsigned>(sounds_.size())));
    const std::filesystem::path root = engine::Folders::PersistentData();
    for (unsigned i = 0; i < count; ++i) {
        workers_.emplace_back([this, root] {
            const content::SoundCache cache(root);
            // The atomic increment gives each worker its own index, so no sound is made twice in a
            // run. stop_ is checked between sounds only: a join waits for those being made.
            for (std::size_t k = nextSound_++; k < sounds_.size() && !stop_; k = nextSound_++) {
                const std::string_view name = sounds_[k];
                try {
                    cache.Prepare(std::span<const std::string_view>(&name, 1), 1);
                } catch (const std::exception& e) {
                    engine::Log::Warning("cannot make the sound " + sounds_[k] + ": " + e.what());
                }
                // A failed sound is counted too, or Load would wait for it forever.
                ++madeSounds_;
            }
        });
    }
}

void LoadingScreen::JoinWorkers() {
    stop_ = true;
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
    // Sounds a stopped worker left are counted as made, so that nothing waits for them.
    madeSounds_ = sounds_.size();
}

void LoadingScreen::Show(float progress, const char* text) {
    if (progressBar) progressBar->SetProgress(progress);
    if (status) status->text = text;
}

}  // namespace MainMenu
