// plankton: the game. `--headless --frames N` runs the game loop without a window.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    CLI::App app{"Plankton: shape a microscopic sea creature and make it thrive."};
    bool headless = false;
    int frames = 0;
    std::optional<std::uint32_t> seed;
    float frameTime = 1.0f / 60.0f;
    app.add_flag("--headless", headless, "Run the game loop without a window, GL or audio device");
    app.add_option("--frames", frames, "Number of frames to run (headless)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_option("--frame-time", frameTime, "Length of one headless frame in seconds")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    if (!headless) {
        std::printf(
            "Plankton's window is not built yet. What this build can do:\n"
            "  plankton --headless --frames N [--seed S]   run N frames of the game loop headless\n");
        return 0;
    }

    engine::EngineConfig config;
    config.headless = true;
    config.frameTime = frameTime;
    config.seed = seed;
    engine::Engine engine(config);
    engine.StepFrames(frames);
    engine.Quit();
    engine::Log::Info("ran " + std::to_string(frames) + " frames");
    return 0;
}
