#pragma once
// LaunchOptions: the `plankton` command line, read and checked before anything opens. A bad
// option ends the program with one line that names the option and what is wrong with it;
// `--help` lists every option with the scene names.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct LaunchOptions {
    // --- what runs ---
    bool headless = false;
    int frames = 0;                     // 0: until the window closes
    std::optional<std::uint32_t> seed;  // the clock's otherwise
    float frameTime = 1.0f / 60.0f;     // one headless or screenshot frame, in seconds
    std::string scene;                  // empty: the program's first scene

    // --- drawing ---
    std::string screenshot;             // a .png path; empty: no screenshot
    int width = 1280, height = 720;     // of the screenshot
    bool vsync = true;
    int maxFps = 60;                    // frame cap of the window without a working vsync; 0: none

    // --- the cell stage and scripted input ---
    std::optional<std::string> creature;  // a creature save text to play in the cell stage
    std::string input;                  // an input script to replay; empty: none
    std::string record;                 // where to write the window's input; empty: not recorded
    bool stateDigest = false;           // print the cell stage's state digest at the end
    bool frameTimeGiven = false;        // --frame-time was given (the window then steps by it)
    int level = 0;                      // the stage level a directly started creature begins at

    // --- the automatic player ---
    bool autoplay = false;              // the cell stage plays itself; headless runs print its record
    int levels = 0;                     // stop after winning this many levels; 0: no limit
    // Frames a headless automatic run lasts when --frames is not given.
    static constexpr int defaultAutoplayFrames = 20'000;

    // --- folders and network ---
    std::string dataDir, assetDir;      // empty: the defaults
    bool offline = false;
    std::string server;                 // the web server's base URL for this run; empty: the stored setting
    std::string serverCa;               // a CA file (PEM) for its certificate; empty: the stored setting

    // --- ads ---
    std::string adsTest;                // empty: real house ads; else watched, closed, failed or never

    // The largest offscreen picture: 4K in pixels, no side above 4096.
    static constexpr long long maxPixels = 3840LL * 2160LL;
    static constexpr int maxSide = 4096;
    static constexpr float maxFrameTime = 1.0f;

    // What reading a command line ended with (below).
    struct Outcome;

    // Reads and checks argv against the names of the scenes the program has. Folders are
    // checked on disk: --asset-dir must be a readable folder, --data-dir a folder a file can
    // be written in, and a screenshot's folder must exist.
    static Outcome Parse(int argc, const char* const* argv, std::span<const std::string> sceneNames);
};

// Options to run with, or an exit status with the text to print (help on standard output, one
// error line on standard error).
struct LaunchOptions::Outcome {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string output, error;
};
