#include "server/uploaded_creature.h"

#include <gtest/gtest.h>

#include "tests/server/server_client.h"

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

TEST(UploadedCreature, BuiltInCreaturePassesAndUnknownUpgradesAreNamed) {
    const Catalogue catalogue = Catalogue::Load();
    const std::string good = test::CreatureText();
    EXPECT_EQ(RefuseCreatureData(good, catalogue), std::nullopt);
    std::string unknown = good;
    unknown.replace(unknown.find("\"Spike\""), 7, "\"Spoke\"");
    EXPECT_EQ(RefuseCreatureData(unknown, catalogue), "The creature has an upgrade the game does not know: 'Spoke'.");
    const auto broken = RefuseCreatureData(good.substr(0, good.size() - 2), catalogue);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->starts_with("The creature could not be read: ")) << *broken;
}

}  // namespace
}  // namespace server
