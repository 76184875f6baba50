/*
 * Pins down how form bodies are decoded, looked up, read as integers and escaped again.
 */
#include "server/form.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(Form, DecodesPairsInOrder) {
    const Form form = Form::Parse("hash=ab&name=Ann+Lee&data=%7B1%20%22x%22%7D&&flag&empty=&name=second");
    // The empty piece between the two ampersands is dropped, while both name fields are kept,
    // which makes six.
    ASSERT_EQ(form.Fields().size(), 6u);
    EXPECT_EQ(form.Get("name"), "Ann Lee");  // the first of two
    EXPECT_EQ(form.Get("data"), "{1 \"x\"}");
    EXPECT_TRUE(form.Has("flag"));
    EXPECT_EQ(form.Get("flag"), "");
    EXPECT_TRUE(form.Has("empty"));
    EXPECT_FALSE(form.Has("missing"));
    // Pairs are split at the raw equals sign before decoding, so an escaped one stays part of the
    // name.
    EXPECT_EQ(Form::Parse("a%3Db=1").Get("a=b"), "1");
}

TEST(Form, BrokenEscapesAreErrors) {
    // Covers missing, single and non-hex digits, in names, in values and in a later pair.
    for (const char* body : {"a=%", "a=%4", "a=%zz", "a%g1=1", "a=1&b=%%"}) EXPECT_THROW(Form::Parse(body), FormError) << body;
}

TEST(Form, IntegersAreWholeDecimalTexts) {
    struct Case {
        const char* value;
        std::optional<int> expected;
    };
    // 2147483647 is the largest 32-bit int; one more gives nullopt instead of wrapping.
    for (const auto& [value, expected] : {Case{"0", 0}, Case{"-1", -1}, Case{"2147483647", 2147483647}, Case{"2147483648", std::nullopt},
                                          Case{"+1", std::nullopt}, Case{"1x", std::nullopt}, Case{"", std::nullopt}, Case{" 1", std::nullopt}})
        EXPECT_EQ(Form::Parse(std::string("n=") + FormEscape(value)).GetInt("n"), expected) << value;
}

TEST(Form, EscapeRoundTripsEveryByte) {
    std::string all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Form::Parse("x=" + FormEscape(all)).Get("x"), all);
}

}  // namespace
}  // namespace server
