#include "server/uploaded_creature.h"

#include <gtest/gtest.h>

#include "tests/support/server/server_client.h"

namespace server {
namespace {

TEST(UploadedCreature, IdsAreThirtyTwoLowercaseHexDigits) {
    EXPECT_TRUE(IsCreatureId("0123456789abcdef0123456789abcdef"));
    for (const char* id : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0", "0123456789ABCDEF0123456789abcdef",
                           "0123456789abcdeg0123456789abcdef"})
        EXPECT_FALSE(IsCreatureId(id)) << id;
}

TEST(UploadedCreature, CleanLinesAreUtf8WithoutControls) {
    EXPECT_TRUE(IsCleanLine("Zoë 🐙 {1 2}"));
    for (const std::string& text : {std::string("a\nb"), std::string("a\tb"), std::string("a\rb"), std::string("a\0b", 3), std::string("\x7f"),
                                   std::string("\xc3"), std::string("\xc0\xaf"), std::string("\xed\xa0\x80"), std::string("\xff")})
        EXPECT_FALSE(IsCleanLine(text)) << text;
}

TEST(UploadedCreature, BuiltInCreaturePassesAndUnknownUpgradesOrAbsurdNumbersAreRefused) {
    const Catalogue catalogue = Catalogue::Load();
    const std::string good = test::CreatureText();
    EXPECT_EQ(RefuseCreatureData(good, catalogue), std::nullopt);
    std::string unknown = good;
    unknown.replace(unknown.find("\"Spike\""), 7, "\"Spoke\"");
    EXPECT_EQ(RefuseCreatureData(unknown, catalogue), "The creature's upgrade 'Spoke' is not in the stage's catalogue.");
    // Numbers the editor cannot make are refused with the field named, as the game refuses them.
    struct Case { std::string from, to, field; };
    for (const Case& c : {Case{"[1 0 -1 ]", "[300000 0 -1 ]", "bonesSizes[0]"}, Case{"{0 [{0 {0 1.2 }0 }]\"Jaw\" }", "{99 [{0 {0 1.2 }0 }]\"Jaw\" }", "upgrades[Jaw].level"},
                          Case{"{0 1.2 }0 }]\"Jaw\"", "{0 1000000 }0 }]\"Jaw\"", "upgrades[Jaw].objects[0].position"}}) {
        std::string absurd = good;
        ASSERT_NE(absurd.find(c.from), std::string::npos) << c.from;
        absurd.replace(absurd.find(c.from), c.from.size(), c.to);
        const auto refusal = RefuseCreatureData(absurd, catalogue);
        ASSERT_TRUE(refusal) << c.to;
        EXPECT_NE(refusal->find("'" + c.field + "'"), std::string::npos) << *refusal;
    }
    const auto broken = RefuseCreatureData(good.substr(0, good.size() - 2), catalogue);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->starts_with("The creature could not be read: ")) << *broken;
}

}  // namespace
}  // namespace server
