/*
 * Passes command lines to LaunchOptions::Parse and checks the outcome, which holds either the
 * options or an exit code with a text to print. A bad line gives exit code 2 and one short error,
 * and --help gives 0 and its output. The scene names are an argument of Parse, so each test
 * decides which scenes exist. Options that name folders or files are checked against the real file
 * system, for which the tests make temporary folders.
 */
#include "game/app/launch_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folders.h"

namespace {

// "cell" is not among them, so the test of the automatic player passes a list of its own. Errors
// and help name the scenes in this order.
const std::vector<std::string> sceneNames = {"render-test", "ui-test"};

// Puts the program's name in front, as a real argv has it, so callers give only the options.
LaunchOptions::Outcome Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "plankton");
    // The pointers are taken after the insert, since inserting moves the strings and would leave
    // earlier pointers stale. They stay valid during the call because `args` lives until the
    // return.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), sceneNames);
}

}  // namespace

TEST(LaunchOptions, BadOptionsEndWithOneLineNamingTheOption) {
    TempFolders folders;
    const std::string missing = (folders.root / "missing").string();
    // `missing` is never created, while `file` is made as an empty regular file: two different
    // ways for a folder option to be refused.
    const std::string file = (folders.root / "file").string();
    { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
    struct Case {
        std::vector<std::string> args;
        // A part the error must contain, not the whole message.
        std::string says;
    };
    // Many values sit just outside a range, such as level 30 when 29 is the last. The number of
    // 300 digits must be quoted in shortened form, or the error would break the limit of 200
    // characters checked below. /proc/self is a folder that exists on Linux but takes no new
    // files, even from root.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames wants a whole number from 0 to 1000000000, not 'abc'"},
        {{"--frames", "-3"}, "--frames wants a whole number"},
        {{"--frames", std::string(300, '9')}, "not '9999999999999999999999999999999999999999...'"},
        {{"--frame-time", "nan"}, "--frame-time wants seconds above 0 and at most 1, not 'nan'"},
        {{"--frame-time", "1e30"}, "--frame-time wants seconds"},
        {{"--frame-time", "0"}, "--frame-time wants seconds"},
        {{"--frame-time", "inf"}, "--frame-time wants seconds"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--size", "16384x16384", "--screenshot", "x.png", "--frames", "1"}, "--size 16384x16384 is too large"},
        {{"--size", "5000x10"}, "is too large"},
        {{"--size", "12x"}, "--size wants WxH"},
        {{"--size", "0x10"}, "--size wants WxH"},
        {{"--screenshot", "x.jpg", "--frames", "1"}, "--screenshot writes PNG pictures"},
        {{"--screenshot", missing + "/x.png", "--frames", "1"}, "does not exist"},
        {{"--screenshot", "x.png"}, "--screenshot needs --frames"},
        {{"--screenshot", "x.png", "--frames", "1", "--headless"}, "cannot run --headless"},
        {{"--scene", "nonexistent"}, "--scene 'nonexistent' is not a scene; the scenes are render-test, ui-test"},
        {{"--asset-dir", missing}, "--asset-dir '" + missing + "' is not a folder"},
        {{"--asset-dir", file}, "is not a folder"},
        {{"--data-dir", missing}, "--data-dir '" + missing + "' is not a folder"},
        {{"--data-dir", "/proc/self"}, "--data-dir '/proc/self' cannot be written"},
        {{"--max-fps", "-1"}, "--max-fps wants a whole number from 0 to 1000"},
        {{"--ads-test", "maybe"}, "--ads-test wants watched, closed, failed or never, not 'maybe'"},
        {{"--level", "30"}, "--level wants a whole number from 0 to 29, not '30'"},
        {{"--level", "3"}, "--level starts the cell stage at a level, so it needs --scene cell"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--server", "http://plankton.example"}, "--server 'http://plankton.example': plain http is taken only on loopback"},
        {{"--server", "ftp://127.0.0.1"}, "--server 'ftp://127.0.0.1': the server's URL must start with https://"},
        {{"--server-ca", "/no/such/ca.pem"}, "--server-ca names no readable file"},
    };
    for (const Case& c : cases) {
        // Only a label for failure messages; the size is checked because an option may stand
        // alone, as --no-such-option does.
        const std::string line = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        const LaunchOptions::Outcome outcome = Parse(c.args);
        EXPECT_FALSE(outcome.options) << line;
        EXPECT_EQ(outcome.exitCode, 2) << line;
        EXPECT_NE(outcome.error.find(c.says), std::string::npos) << line << ": " << outcome.error;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(outcome.error.rfind("plankton: ", 0), 0u) << outcome.error;
        EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << "one line: " << outcome.error;
        EXPECT_LT(outcome.error.size(), 200u) << outcome.error;
    }
}

TEST(LaunchOptions, GoodOptionsAreReadAndTheHelpListsTheScenes) {
    TempFolders folders;
    // Several values probe what is still accepted: an extension in capitals, the largest 32-bit
    // seed, and a width of 3840 where the test above refuses 5000. The screenshot is allowed
    // because --frames is given and --headless is not.
    const LaunchOptions::Outcome outcome =
        Parse({"--screenshot", (folders.root / "shot.PNG").string(), "--frames", "12", "--size", "3840x2160", "--seed", "4294967295",
               "--frame-time", "0.5", "--scene", "ui-test", "--data-dir", folders.data().string(), "--asset-dir",
               folders.assets().string(), "--offline", "--max-fps", "0", "--no-vsync", "--ads-test", "never",
               "--server", "https://plankton.example/"});
    ASSERT_TRUE(outcome.options) << outcome.error;
    // Read only after the assertion above, because an empty optional must not be dereferenced. The
    // reference points into `outcome`.
    const LaunchOptions& o = *outcome.options;
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.width, 3840);
    EXPECT_EQ(o.height, 2160);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_FLOAT_EQ(o.frameTime, 0.5f);
    EXPECT_EQ(o.scene, "ui-test");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.maxFps, 0);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.adsTest, "never");
    // The slash at the end of the given address is dropped.
    EXPECT_EQ(o.server, "https://plankton.example");
    EXPECT_TRUE(std::filesystem::is_empty(folders.data())) << "checking the data folder leaves nothing behind";

    // With no arguments only the program's name is passed, which shows the defaults.
    const LaunchOptions::Outcome defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->maxFps, 60);
    EXPECT_TRUE(defaults.options->vsync);
    EXPECT_FALSE(defaults.options->offline);

    const LaunchOptions::Outcome help = Parse({"--help"});
    // Help returns no options although nothing failed, so a caller must tell it from an error by
    // the exit code, 0 against 2.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("render-test, ui-test"), std::string::npos) << help.output;
}

TEST(LaunchOptions, TheAutomaticPlayerPlaysTheCellStage) {
    const std::vector<std::string> withCell = {"cell", "ui-test"};
    // Repeats the helper above because that one is tied to the list without "cell".
    const auto parse = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "plankton");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        return LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data(), withCell);
    };
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each option depends on another: --autoplay needs the cell scene, and --levels needs
    // --autoplay. In the last case both are present, so the error is about the range, where 0 is
    // one below the lowest value.
    for (const Case& c : {Case{{"--autoplay", "--headless"}, "--autoplay plays the cell stage: give --scene cell too"},
                          Case{{"--scene", "cell", "--levels", "2"}, "--levels counts the levels of --autoplay"},
                          Case{{"--scene", "cell", "--autoplay", "--levels", "0"}, "--levels wants a whole number from 1 to 30"}}) {
        const LaunchOptions::Outcome outcome = parse(c.args);
        EXPECT_FALSE(outcome.options) << c.says;
        EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    }
    const LaunchOptions::Outcome run = parse({"--headless", "--scene", "cell", "--autoplay", "--levels", "3", "--seed", "7"});
    ASSERT_TRUE(run.options) << run.error;
    EXPECT_TRUE(run.options->autoplay);
    EXPECT_EQ(run.options->levels, 3);
    // No --frames was given, so the limit comes from the default for automatic runs.
    EXPECT_EQ(run.options->frames, LaunchOptions::defaultAutoplayFrames) << "an automatic run has an end";
    const LaunchOptions::Outcome shorter = parse({"--headless", "--scene", "cell", "--autoplay", "--frames", "50"});
    ASSERT_TRUE(shorter.options) << shorter.error;
    // A given --frames wins over that default.
    EXPECT_EQ(shorter.options->frames, 50);
    // Zero levels means that --levels was not given; typed on the command line, 0 is refused.
    EXPECT_EQ(shorter.options->levels, 0);
}
