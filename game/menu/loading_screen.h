#pragma once
// MainMenu::LoadingScreen: what the first start of the run shows while it makes the generated
// sounds (synthesised on worker threads, one sound at a time each, so the bar can follow them)
// and then the pictures (the masks, sprites and models of the content stock, on the main thread
// in one frame after the bar has been drawn at that step). The screen is drawn from the first
// frame on, so the window is never black or frozen for long; it hides itself when done.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class ProgressBar;
namespace engine {
class Text;
}

namespace MainMenu {

class LoadingScreen : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingScreen)
public:
    // Share of the bar that the sounds fill; the pictures fill the rest.
    static constexpr float soundsShare = 0.7f;
    static constexpr const char* soundsStatus = "Making the sounds...";
    static constexpr const char* picturesStatus = "Making the pictures...";

    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen& other);
    ~LoadingScreen() override;

    // Shows the screen, makes every sound of the game that the cache lacks, then runs
    // `makePictures`, hides the screen and calls `done`. A sound that cannot be made is logged
    // and left to the scene that plays it (which then plays without it).
    void Run(std::function<void()> makePictures, std::function<void()> done);
    bool IsRunning() const { return running_; }
    // How much is done, 0..1.
    float Progress() const;

    // --- set in the scene ---
    // The screen's canvas, shown while it runs (the component sits elsewhere, so that hiding
    // the screen does not end its routine).
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Text> status;
    // Worker threads for the sounds (0: a few, by the machine's cores).
    unsigned threads = 0;

protected:
    void OnDestroy() override;

private:
    engine::Routine Load(std::function<void()> makePictures, std::function<void()> done);
    void StartSoundWorkers();
    void JoinWorkers();
    void Show(float progress, const char* text);

    std::vector<std::string> sounds_;
    std::atomic<std::size_t> nextSound_{0}, madeSounds_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
    bool picturesMade_ = false;
    bool running_ = false;
};

}  // namespace MainMenu
