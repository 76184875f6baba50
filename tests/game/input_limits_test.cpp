// Readers of outside input take in at most their limit, and their errors quote only an excerpt.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/files.h"
#include "engine/storage/stored_settings.h"
#include "game/app/other_utils.h"
#include "game/app/player_creature_data.h"
#include "game/app/storage.h"
#include "game/creature/catalogue.h"
#include "game/creature/creature_helper.h"
#include "game/data/excerpt.h"
#include "game/data/input_limits.h"
#include "game/data/problem_tally.h"
#include "game/data/txt_utils.h"
#include "tests/game/save_texts.h"
#include "tests/game/temp_folders.h"

namespace {
// A message that quotes outside input is short whatever the input's size.
constexpr std::size_t shortMessage = 300;

// The message of the error `read` raises, or a failure when it raises none of type E.
template <class E, class F>
std::string MessageOf(F read) {
    // Catches E and the types derived from it. Another exception leaves this function and fails
    // the test through the test framework.
    try {
        read();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "no error of the expected type";
    return {};
}
}  // namespace

// The cut comes after 40 bytes: a text of exactly 40 stays whole, and a longer one gets its full
// size appended. Replacement works by byte, so the two-byte e-acute turns into two question marks.
TEST(Excerpt, CutsLongInputAndHidesControlBytes) {
    struct Case {
        std::string text, expected;
    };
    for (const auto& [text, expected] :
         {Case{"Electro", "Electro"}, Case{"a\nb\x01\xC3\xA9", "a?b???"}, Case{std::string(40, 'x'), std::string(40, 'x')},
          Case{std::string(1000000, 'x'), std::string(40, 'x') + "... (1000000 bytes)"}})
        EXPECT_EQ(Excerpt(text), expected);
    EXPECT_EQ(QuotedExcerpt("id"), "'id'");
}

// The first argument is the kind, which groups the cases. A million adds of one kind keep the
// first text and count the other 999999, so the report does not grow with the input.
TEST(ProblemTally, OneLinePerKindWithTheFirstCaseAndACount) {
    ProblemTally tally;
    EXPECT_TRUE(tally.Empty());
    for (int i = 0; i < 1000000; ++i) tally.Add("missing", "upgrade " + std::to_string(i) + " is missing");
    tally.Add("twice", "upgrade 7 is listed twice");
    EXPECT_EQ(tally.Lines(), (std::vector<std::string>{"upgrade 0 is missing, with 999999 more of the same", "upgrade 7 is listed twice"}));
}

TEST(InputLimits, SaveTextErrorsQuoteOnlyAnExcerpt) {
    const std::string huge(1024 * 1024, '7');
    const std::string name(1000000, 'n');
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text places its long part where the parser fails on it, so that the error has a reason
    // to quote it.
    for (const auto& [what, text] : {Case{"a type marker naming no type", "{stages *" + name + " {}}{}"},
                                     Case{"a number too long for a float", "{stages {cell {texture }}}{{{" + huge + " }}}"}}) {
        const std::string message = MessageOf<TextFormatError>([&] { TxtUtils::Deserialize<SaveSlot>(text); });
        EXPECT_LT(message.size(), shortMessage) << what;
        // This is the end of the size note that Excerpt adds to a cut text. Finding it shows that
        // the message quotes the input in short form and does not just leave it out.
        EXPECT_NE(message.find("bytes)"), std::string::npos) << what << ": " << message;
    }
    const std::string id = MessageOf<InvalidCreatureIdError>([&] { Storage::GetLocalCreaturesPath(huge); });
    EXPECT_LT(id.size(), shortMessage);
    const std::string builtIn = MessageOf<std::invalid_argument>([&] { CreatureHelper::LoadBuildInSlot("../" + huge); });
    EXPECT_LT(builtIn.size(), shortMessage);
}

TEST(InputLimits, CatalogueErrorsQuoteOnlyAnExcerpt) {
    const std::string huge(1024 * 1024, 'q');
    // The long run stands in turn in an id ending in a dash, in a plain id, in a key, and in a
    // string that is never closed, so different error paths have to shorten it.
    for (const std::string& text : {"{\"upgrades\": [{\"id\": \"" + huge + "-\"}]}", "{\"upgrades\": [{\"id\": \"" + huge + "\"}]}",
                                    "{\"upgrades\": [{\"id\": \"Fin\", \"" + huge + "\": 1}]}", "{\"upgrades\": [\"" + huge}) {
        const std::string message = MessageOf<CatalogueError>([&] { Catalogue::Parse(text, "catalogue.json"); });
        // The failure output is cut as well, or a failing check would print the whole megabyte.
        EXPECT_LT(message.size(), shortMessage) << message.substr(0, shortMessage);
    }
}

// The creature files, the stored strings and the progress each have a limit; one byte more is
// refused before it is read as a text.
TEST(InputLimits, StoredFilesAndSettingsAreReadUpToTheirLimit) {
    TempFolders folders;
    const std::string name = Storage::GetLocalCreaturesPath(OtherUtils::UUID());
    const std::string slot(SaveTexts::electroCreature);
    // Padding with spaces brings the file to exactly the limit without changing what it says. The
    // sample must be shorter than the limit, since the unsigned subtraction would wrap otherwise.
    Storage::SaveFile(name, slot + std::string(InputLimits::creatureText - slot.size(), ' '));
    EXPECT_EQ(Storage::DeserializeTxt<SaveSlot>(name).stages.cell.texture, 2);
    Storage::SaveFile(name, slot + std::string(InputLimits::creatureText - slot.size() + 1, ' '));
    EXPECT_THROW(Storage::DeserializeTxt<SaveSlot>(name), engine::FileTooLargeError);
    std::optional<SaveSlot> read;
    // The Try variant throws as well, so a file that is too large is not mistaken for one that is
    // missing.
    EXPECT_THROW(Storage::TryDeserializeTxt(name, read), engine::FileTooLargeError);

    Storage::Set(StringCell::LocalCreatures, std::string(InputLimits::settingsString, 'a'));
    EXPECT_EQ(Storage::Get(StringCell::LocalCreatures).size(), InputLimits::settingsString);
    // Storing the long value succeeds; the limit is enforced when it is read back.
    Storage::Set(StringCell::LocalCreatures, std::string(InputLimits::settingsString + 1, 'a'));
    EXPECT_THROW(Storage::GetArray(StringCell::LocalCreatures), engine::StoredValueTooLargeError);

    const std::string id = OtherUtils::UUID();
    // Writes straight to the settings under a fresh id, so no other entry is involved. The text is
    // also malformed, so the size error shows that the length is checked before parsing.
    engine::StoredSettings::Shared().SetString(id, std::string(InputLimits::progressText + 1, '{'));
    EXPECT_THROW(PlayerCreatureData{id}, engine::StoredValueTooLargeError);
}
