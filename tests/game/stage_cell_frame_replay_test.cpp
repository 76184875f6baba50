// Input scripts as text (what --input reads and --record writes) and the replay they make
// possible: the same script and seed reach the same stage state.

#include <string>

#include "engine/input/input_module.h"
#include "game/input/input_script_file.h"
#include "game/stage/cell/controller.h"
#include "game/stage/cell/state_digest.h"
#include "tests/game/stage_cell_frame_fixture.h"

namespace {

// A swim to the upper right, a turn to the lower left, a stop, and the back key.
const char* const swim = R"(# a short swim
screen 1920 1080
frame
touch-down 0 1500 800
frames 50
touch-move 0 400 300   # the finger slides to the lower left
frames 40
touch-up 0 400 300
frames 5
key-down Escape
key-up Escape
frame
)";

TEST(InputScriptText, ReadsEveryKindOfLine) {
    // In the C++ text \\# reaches the parser as \#, an escaped hash that belongs to the typed text
    // and does not begin a comment.
    const InputScriptFile file = InputScriptFile::Parse(
        "screen 800 600\nmouse-move 10 20\nmouse-down\nframe\nmouse-up right\nframes 3\nscroll 0 -1\n"
        "touch-down 2 5.5 6\ntouch-move 2 7 8\ntouch-up 2 7 8\nkey-down A repeat\nkey-up F11\n"
        "text a \\# b\\n\nfocus-lost\n",
        "script");
    // The mouse events at the top make one frame, the frame line a second, and frames 3 three
    // more. The lines after that add events but no frames.
    EXPECT_EQ(file.script.frameCount(), 5) << "events before the first frame line make the first frame";
    EXPECT_EQ(file.screenWidth, 800);
    EXPECT_EQ(file.screenHeight, 600);
    // Turning a key into its name and back has to give the same key, or a recorded script could
    // not be read again.
    EXPECT_EQ(KeyFromName(KeyName(engine::KeyCode::KeypadEnter)), engine::KeyCode::KeypadEnter);
    EXPECT_EQ(KeyName(engine::KeyCode::RightAlt), "RightAlt") << "the names follow the key codes to the last";
}

TEST(InputScriptText, ABadLineNamesTheFileTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (auto [text, message] : {Case{"frame\nswim 1 2\n", "s.txt:2: unknown line 'swim'"},
                                 Case{"mouse-move 1\n", "s.txt:1: 'mouse-move' takes 2 values, not 1"},
                                 Case{"mouse-move 1 x\n", "s.txt:1: expected a number, not 'x'"},
                                 Case{"mouse-move 1 nan\n", "s.txt:1: expected a number, not 'nan'"},
                                 Case{"\n\ntouch-down 12 1 1\n", "s.txt:3: expected a whole number from 0 to 9, not '12'"},
                                 Case{"frames 0\n", "s.txt:1: expected a whole number from 1 to 1000000, not '0'"},
                                 Case{"key-down Hyper\n", "s.txt:1: no key named 'Hyper'"},
                                 Case{"key-down A twice\n", "s.txt:1: expected 'repeat', not 'twice'"},
                                 Case{"mouse-down thumb\n", "s.txt:1: expected left, right or middle, not 'thumb'"},
                                 Case{"text a\\q\n", "s.txt:1: unknown escape \\q"},
                                 Case{"frames 1000000\nframe\n", "s.txt:2: a script holds at most 1000000 frames"},
                                 Case{"frames 600000\nframes 600000\n", "s.txt:2: a script holds at most 1000000 frames"}}) {
        try {
            InputScriptFile::Parse(text, "s.txt");
            // Reached only when the parser accepts the text without throwing, which is a failure
            // for every case here.
            ADD_FAILURE() << "read: " << text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // A file that cannot be opened gives the same exception type as a bad line, so a caller needs
    // just one handler.
    EXPECT_THROW(InputScriptFile::Read("/nonexistent/input.txt"), InputScriptError);
}

// Plays a script through the platform's event stream frame by frame while recording it.
std::string Record(const engine::InputScript& script) {
    InputRecorder recorder;
    for (int i = 0; i < script.frameCount(); ++i) {
        // The frame is opened before its events are sent, so that the recorder files them under
        // the right one.
        recorder.BeginFrame();
        script.Dispatch(i);
    }
    return recorder.Text();
}

TEST(InputScriptText, WhatIsRecordedReadsBackToTheSameInput) {
    const std::string once = Record(InputScriptFile::Parse(swim, "swim").script);
    const InputScriptFile back = InputScriptFile::Parse(once, "recorded");
    EXPECT_EQ(back.script.frameCount(), InputScriptFile::Parse(swim, "swim").script.frameCount());
    // Recordings are compared with each other and not with the source text, whose comment and
    // spacing are not part of the input. Recording what was read back must give the same text
    // again.
    EXPECT_EQ(Record(back.script), once);
    EXPECT_NE(once.find("touch-move 0 400 300"), std::string::npos) << once;
    EXPECT_NE(once.find("frames 50"), std::string::npos) << "empty frames are counted: " << once;
}

// A stage fixture that a test creates by hand, so that one test can run several stages one after
// the other.
class Replay : public frametest::StageFrameTest {
public:
    // The test framework leaves this function pure virtual, so it needs a body before the class
    // can be created.
    void TestBody() override {}
    // The stage's digest after the script, in a fresh engine and data folder.
    static std::string Digest(const std::string& script, int frames) {
        Replay run;
        // Called here because the framework does not run SetUp() on an object made by hand. The
        // script starts only after the stage does, so its first frame meets a running stage.
        run.StartStage();
        InputScriptFile file = InputScriptFile::Parse(script, "script");
        run.modules.input->Play(std::move(file.script));
        run.Steps(frames);
        const auto digest = Stage::Cell::StateDigest::OfRunningStage();
        return digest ? digest->Line() : "none";
    }
};

TEST(StageReplay, TheSameInputAndSeedReachTheSameState) {
    // The frame lines add up to 1 + 50 + 40 + 5 + 1 = 97, and 20 more let the stage run on after
    // the last input.
    const int frames = InputScriptFile::Parse(swim, "swim").script.frameCount() + 20;
    const std::string first = Replay::Digest(swim, frames);
    EXPECT_EQ(Replay::Digest(swim, frames), first);
    // Two runs without a stage would both give "none" and count as equal, so the digest must also
    // hold real state.
    EXPECT_NE(first.find("position"), std::string::npos) << first;
    // A finger that lands elsewhere leaves the creature somewhere else.
    std::string other = swim;
    // Only the height of the landing point changes, from above the centre of the screen to below
    // it. The later slide is the same, so the difference comes from the first part of the swim.
    other.replace(other.find("1500 800"), 8, "1500 200");
    EXPECT_NE(Replay::Digest(other, frames), first);
}

}  // namespace
