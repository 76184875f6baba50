/*
 * Turns the command line into options to run with, or into an exit status and its text. Parse
 * first lets CLI11 sort argv into flags and strings, then converts and checks the strings with the
 * small functions before it. A check that fails throws BadOption, which Parse catches and turns
 * into the one error line, so the first bad option ends the work. Some checks read fields that
 * earlier ones have filled, so their order in Parse matters.
 */
#include "game/app/launch_options.h"

#include "game/online/server_address.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/app/global_info.h"

namespace {

namespace fs = std::filesystem;

// The scene the automatic player plays.
constexpr const char* autoplayScene = "cell";

// A bad option: its one line, without the program's name.
struct BadOption {
    // Starts with the option's name; Parse puts "plankton: " in front when it catches this.
    std::string message;
};

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" leaves a rest and gives nothing. Empty text, a leading space, a leading plus and a value
// too large for T give nothing either.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Quotes a mistyped value for a message, cut short so a pasted page stays one readable line.
std::string Quoted(const std::string& text) {
    // A text of 45 characters shows its first 40 and three dots; one of exactly 40 is shown whole.
    constexpr std::size_t longest = 40;
    return "'" + (text.size() > longest ? text.substr(0, longest) + "..." : text) + "'";
}

// Quotes a path whole: a cut path would not say which one was meant.
std::string QuotedPath(const std::string& path) { return "'" + path + "'"; }

// Both bounds are allowed values, and the message states them, so a caller's range and its error
// text cannot drift apart.
int WholeNumber(const std::string& option, const std::string& text, int least, int most) {
    const std::optional<int> value = ParseNumber<int>(text);
    if (!value || *value < least || *value > most)
        throw BadOption{option + " wants a whole number from " + std::to_string(least) + " to " + std::to_string(most) +
                        ", not " + Quoted(text)};
    return *value;
}

float FrameTime(const std::string& text) {
    const std::optional<float> value = ParseNumber<float>(text);
    // from_chars also reads "inf" and "nan". A NaN fails both comparisons below and would slip
    // through, so isfinite has to be asked as well.
    if (!value || !std::isfinite(*value) || *value <= 0 || *value > LaunchOptions::maxFrameTime)
        throw BadOption{"--frame-time wants seconds above 0 and at most 1, not " + Quoted(text)};
    return *value;
}

std::uint32_t Seed(const std::string& text) {
    // Reading into an unsigned type refuses "-1" instead of wrapping it to 4294967295.
    const std::optional<std::uint32_t> value = ParseNumber<std::uint32_t>(text);
    if (!value) throw BadOption{"--seed wants a whole number from 0 to 4294967295, not " + Quoted(text)};
    return *value;
}

// "WxH", for example 1280x720, no larger than the offscreen target allows.
void Size(const std::string& text, LaunchOptions& options) {
    // The first x splits the text, so "1280x720x2" leaves "720x2" as the height, which ParseNumber
    // refuses. Without an x, both sides stay empty and get the same message.
    const std::size_t x = text.find_first_of("xX");
    const std::optional<int> w = x == std::string::npos ? std::nullopt : ParseNumber<int>(text.substr(0, x));
    const std::optional<int> h = x == std::string::npos ? std::nullopt : ParseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) throw BadOption{"--size wants WxH with whole numbers above 0, not " + Quoted(text)};
    // Both limits are needed: 4096x4096 keeps to the side limit but has 16777216 pixels, above the
    // 8294400 allowed, while 4096x2025 meets that number exactly and passes. The product is taken
    // in long long because that is the type of maxPixels and no side can overflow it.
    if (*w > LaunchOptions::maxSide || *h > LaunchOptions::maxSide ||
        static_cast<long long>(*w) * *h > LaunchOptions::maxPixels)
        throw BadOption{"--size " + text + " is too large: at most 3840x2160 pixels in all and 4096 on a side"};
    // Stored only after every check, so a refused size leaves the defaults in place.
    options.width = *w;
    options.height = *h;
}

// Works on its own lowercase copy, so "Shot.PNG" passes. The length test refuses a bare ".png",
// which has no name before the ending.
bool EndsWithPng(std::string name) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.size() > 4 && name.ends_with(".png");
}

void Screenshot(const std::string& path) {
    if (!EndsWithPng(fs::path(path).filename().string()))
        throw BadOption{"--screenshot writes PNG pictures: give a file name ending in .png, not " + Quoted(path)};
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current folder, so there is nothing to
    // look up. The error_code form reports a failed lookup as false; the throwing form would raise
    // an exception that Parse does not catch.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        throw BadOption{"--screenshot " + QuotedPath(path) + ": the folder " + QuotedPath(folder.string()) + " does not exist"};
}

void AssetDir(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) throw BadOption{"--asset-dir " + QuotedPath(path) + " is not a folder"};
    // On a folder, read permission allows listing it and execute permission allows opening what is
    // inside, so both are asked for.
    if (access(path.c_str(), R_OK | X_OK) != 0) throw BadOption{"--asset-dir " + QuotedPath(path) + " cannot be read"};
}

// A folder can be written when a file can be made in it: permission bits alone do not tell
// (a read-only file system, or a process that may write anywhere).
void DataDir(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) throw BadOption{"--data-dir " + QuotedPath(path) + " is not a folder"};
    // The process id keeps two runs started at once from using the same probe file.
    const fs::path probe = fs::path(path) / (".plankton-write-check-" + std::to_string(getpid()));
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) throw BadOption{"--data-dir " + QuotedPath(path) + " cannot be written"};
    std::fclose(file);
    // The folder has already proved writable, so a failed removal goes into ec and does not refuse
    // the option.
    fs::remove(probe, ec);
}

// Joins the names with ", "; the help text and the error for an unknown scene both use it, so they
// list the same names.
std::string SceneList(std::span<const std::string> names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

void Scene(const std::string& name, std::span<const std::string> names) {
    // The match is exact and case-sensitive: "Cell" does not find "cell".
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw BadOption{"--scene " + Quoted(name) + " is not a scene; the scenes are " + SceneList(names)};
}

}  // namespace

LaunchOptions::Outcome LaunchOptions::Parse(int argc, const char* const* argv, std::span<const std::string> sceneNames) {
    CLI::App app{"Plankton: shape a microscopic sea creature and make it thrive."};
    app.name("plankton");
    LaunchOptions o;
    // These options are taken as text so that the checks below can word their own errors. A string
    // that is still empty afterwards counts as not given, and the field keeps its default.
    std::string frames, seed, frameTime, size, maxFps, levels, level;
    bool noVsync = false;
    app.add_flag("--headless", o.headless, "Run the game loop without a window, GL or audio device");
    app.add_option("--frames", frames, "Number of frames to run (0, the default: until the window closes)")->type_name("N");
    app.add_option("--seed", seed, "Seed of the shared random generator (default: the clock)")->type_name("S");
    app.add_option("--frame-time", frameTime, "Length of one headless or screenshot frame in seconds (default 1/60)")
        ->type_name("S");
    app.add_option("--screenshot", o.screenshot, "Draw the frames offscreen and write the last one to this PNG file")
        ->type_name("FILE.png");
    app.add_option("--size", size, "Size of the screenshot (default 1280x720)")->type_name("WxH");
    app.add_option("--scene", o.scene, "Scene to load first: " + SceneList(sceneNames))->type_name("NAME");
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh in the window");
    app.add_option("--max-fps", maxFps, "Frame cap of the window when vsync is off or not honoured (default 60, 0: none)")
        ->type_name("N");
    app.add_option("--data-dir", o.dataDir, "Folder for settings and saved creatures (default: $XDG_DATA_HOME/plankton)")
        ->type_name("DIR");
    app.add_option("--asset-dir", o.assetDir, "Folder of the game's shipped assets")->type_name("DIR");
    app.add_flag("--offline", o.offline, "Act as if there were no network");
    app.add_option("--server", o.server, "Base URL of the game's web server for this run (https://, or http:// on loopback)")
        ->type_name("URL");
    app.add_option("--server-ca", o.serverCa, "CA certificates (PEM) that the web server's certificate is checked against")
        ->type_name("FILE");
    app.add_option("--ads-test", o.adsTest, "Answer every ad at once: watched, closed, failed or never (house ads' test mode)")
        ->type_name("OUTCOME");
    app.add_option("--creature", o.creature, "Creature save text to play when the game starts in the cell stage (with --scene editor: to edit as a new creature)")
        ->type_name("FILE.txt");
    app.add_option("--input", o.input, "Replay the scripted input of this text file (the README gives its lines)")
        ->type_name("FILE");
    app.add_option("--record", o.record, "Write the window's input to this file, in the form --input reads")
        ->type_name("FILE");
    app.add_flag("--state-digest", o.stateDigest, "Print a digest of the cell stage's state when the run ends");
    app.add_flag("--autoplay", o.autoplay,
                 "Let the cell stage play itself (with --scene cell); headless, it stops after --levels or --frames "
                 "(default 20000) and prints the run's record as one JSON object");
    app.add_option("--levels", levels, "With --autoplay: stop once this many levels are won")->type_name("N");
    app.add_option("--level", level, "Stage level (0-29) the creature starts at with --scene cell (default 0)")->type_name("N");

    Outcome outcome;
    // A copy of the pointer array, so the cast below does not expose the caller's own array; the
    // strings themselves are shared.
    std::vector<const char*> args(argv, argv + argc);
    try {
        app.parse(argc, const_cast<char**>(args.data()));
    } catch (const CLI::CallForHelp&) {
        outcome.output = app.help();
        return outcome;
    } catch (const CLI::ParseError& e) {
        outcome.exitCode = 2;
        outcome.error = "plankton: " + std::string(e.what()) + " (see --help)";
        return outcome;
    }

    try {
        if (!frames.empty()) o.frames = WholeNumber("--frames", frames, 0, 1'000'000'000);
        if (!seed.empty()) o.seed = Seed(seed);
        if (!frameTime.empty()) o.frameTime = FrameTime(frameTime);
        // Kept apart from the value, because giving the default length by hand must still count as
        // given.
        o.frameTimeGiven = !frameTime.empty();
        if (!size.empty()) Size(size, o);
        if (!maxFps.empty()) o.maxFps = WholeNumber("--max-fps", maxFps, 0, 1000);
        o.vsync = !noVsync;
        if (!o.scene.empty()) Scene(o.scene, sceneNames);
        if (!level.empty()) {
            // Levels count from 0, so the highest one is one below the stage's amount.
            o.level = WholeNumber("--level", level, 0, GlobalInfo::stage().levelsAmount() - 1);
            if (o.scene != "cell") throw BadOption{"--level starts the cell stage at a level, so it needs --scene cell"};
        }
        if (!o.screenshot.empty()) {
            Screenshot(o.screenshot);
            // Reads o.frames, so it must follow the conversion of --frames. With 0 frames the run
            // has no set end, and so no last frame to write.
            if (o.frames <= 0) throw BadOption{"--screenshot needs --frames N with N at least 1"};
            if (o.headless) throw BadOption{"--screenshot draws, so it cannot run --headless"};
        }
        if (!o.record.empty() && (o.headless || !o.screenshot.empty()))
            throw BadOption{"--record writes the input of the window, so it cannot run --headless or --screenshot"};
        if (!levels.empty()) o.levels = WholeNumber("--levels", levels, 1, 30);
        if (!levels.empty() && !o.autoplay) throw BadOption{"--levels counts the levels of --autoplay: give --autoplay too"};
        if (o.autoplay && o.scene != autoplayScene) throw BadOption{"--autoplay plays the cell stage: give --scene cell too"};
        // Tests the text and not o.frames: an explicit --frames 0 also leaves 0 there, and it must
        // not be replaced by the default of 20000.
        if (o.autoplay && frames.empty() && o.headless) o.frames = defaultAutoplayFrames;
        if (!o.assetDir.empty()) AssetDir(o.assetDir);
        // This check writes to the disk for a moment, and it runs only once the numbers, the scene
        // and the option combinations above have passed.
        if (!o.dataDir.empty()) DataDir(o.dataDir);
        if (!o.server.empty()) {
            std::string why;
            const std::optional<std::string> base = ServerAddress::Checked(o.server, why);
            if (!base) throw BadOption{"--server " + Quoted(o.server) + ": " + why};
            // From here on the run uses the address as Checked returned it, not as it was typed.
            o.server = *base;
        }
        if (!o.serverCa.empty() && !std::filesystem::is_regular_file(o.serverCa))
            throw BadOption{"--server-ca names no readable file: " + Quoted(o.serverCa)};
        if (!o.adsTest.empty() && o.adsTest != "watched" && o.adsTest != "closed" && o.adsTest != "failed" && o.adsTest != "never")
            throw BadOption{"--ads-test wants watched, closed, failed or never, not " + Quoted(o.adsTest)};
    } catch (const BadOption& bad) {
        outcome.exitCode = 2;
        outcome.error = "plankton: " + bad.message;
        return outcome;
    }
    // The only place that fills options, so a caller that finds them set knows that every check
    // passed.
    outcome.options = std::move(o);
    return outcome;
}
