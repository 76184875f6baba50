/*
 * Checks the text parser by reading short literals through one cursor, so within a test each
 * expectation depends on the reads before it and their order matters. Numeric reads also consume
 * the character that stops them, which lets values follow one another without explicit skips.
 * Running out of text is reported differently by method: an exception, a zero, an empty optional
 * or an end marker.
 */
#include <gtest/gtest.h>

#include "game/data/parser.h"

TEST(Parser, IntegersTakeTheirStopCharacter) {
    Parser p("-12 12}");
    EXPECT_EQ(p.Int(), -12);
    EXPECT_EQ(p.Peek(), '1');
    EXPECT_EQ(p.UInt(), 12);
    EXPECT_TRUE(p.IsEnd());
    // At the end UInt yields 0, while Int throws on the same position.
    EXPECT_EQ(p.UInt(), 0);
    EXPECT_THROW(p.Int(), Parser::DataEnd);
    Parser b("300 ");
    // Byte wraps instead of failing: 300 - 256 = 44.
    EXPECT_EQ(b.Byte(), 44);
}

TEST(Parser, FloatsStopAtTheSecondPointAndReadTheExponentForm) {
    Parser p("1.2.3");
    EXPECT_FLOAT_EQ(p.Float(), 1.2f);
    EXPECT_EQ(p.GetTheRest(), "3");

    Parser e("1E-05 -0.25}3 1E+07x");
    EXPECT_EQ(e.Float(), 1e-05f);
    EXPECT_EQ(e.Peek(), '-');
    EXPECT_EQ(e.Float(), -0.25f);
    EXPECT_EQ(e.Float(), 3.0f);
    EXPECT_EQ(e.Float(), 1e7f);
    EXPECT_TRUE(e.IsEnd());

    // An "E" without a signed exponent ends the number.
    Parser noExponent("2E5");
    EXPECT_EQ(noExponent.Float(), 2.0f);
    // The E is consumed as the stop character, so only the 5 remains.
    EXPECT_EQ(noExponent.GetTheRest(), "5");
}

TEST(Parser, FloatFaultsAreTyped) {
    EXPECT_THROW(Parser("").Float(), Parser::DataEnd);
    EXPECT_THROW(Parser("True ").Float(), NumberFormatError);
    EXPECT_THROW(Parser("{1 ").Float(), NumberFormatError);
    EXPECT_THROW(Parser("- ").Float(), NumberFormatError);
    EXPECT_THROW(Parser(". ").Float(), NumberFormatError);
    // The largest float is about 3.4E+38, so this is well formed but out of range.
    EXPECT_THROW(Parser("1E+39 ").Float(), RangeError);
    Parser q("0 abc");
    q.Float();
    try {
        q.Float();
        FAIL();
    } catch (const NumberFormatError& e) {
        // The first Float consumed "0" and its space, leaving the cursor at offset 2, on the "a".
        EXPECT_NE(std::string(e.what()).find("offset 2"), std::string::npos) << e.what();
    }
}

TEST(Parser, WordsSentencesAndLines) {
    Parser p("first second");
    EXPECT_EQ(p.GetWord(), "first");
    EXPECT_EQ(p.GetWord(), "second");
    EXPECT_TRUE(p.IsEnd());

    // "\r\n" must count as one break, or an empty line would appear between "a" and "b".
    Parser lines("a\r\nb\rc\nlast");
    EXPECT_EQ(lines.GetTheRestOfLine(), "a");
    EXPECT_EQ(lines.GetTheRestOfLine(), "b");
    EXPECT_EQ(lines.GetTheRestOfLine(), "c");
    EXPECT_EQ(lines.GetTheRestOfLine(), "last");
    EXPECT_EQ(lines.GetTheRestOfLine(), std::nullopt);

    Parser rows("r1\nr2\tp");
    EXPECT_EQ(rows.Row(), "r1");
    EXPECT_EQ(rows.Paragraph(), "r2");
    EXPECT_EQ(rows.Char(), 'p');
    EXPECT_EQ(rows.Char(), Parser::endOfText);
}

TEST(Parser, SentenceToLastTakesEverythingBeforeTheLastStop) {
    Parser p("<!--START-->a|b|c<!--END-->");
    EXPECT_EQ(p.GetSentenceToLast('|'), "<!--START-->a|b");
    EXPECT_EQ(p.GetTheRest(), "c<!--END-->");
    Parser none("abc");
    EXPECT_EQ(none.GetSentenceToLast('|'), "");
    // With no stop found, the cursor stays put, so the text can still be read another way.
    EXPECT_EQ(none.Position(), 0u);
}

TEST(Parser, SkipToEndSkipsANestedGroup) {
    Parser p("[x [y [z]] w] after");
    // Steps inside the group first; the inner brackets then nest, and only the "]" after "w" ends
    // the skip.
    p.SkipChar();
    p.SkipToEnd('[', ']');
    EXPECT_EQ(p.GetTheRest(), " after");
    Parser s("abc;def");
    s.Skip(';');
    EXPECT_EQ(s.GetTheRest(), "def");
}

TEST(Parser, GetListReadsACountThenTheValues) {
    Parser p("2 7 8 ");
    EXPECT_EQ(p.GetList<int>([](Parser& q) { return q.Int(); }), (std::vector<int>{7, 8}));
    // The count is far larger than the data, so the read must end in DataEnd after the single
    // value.
    Parser huge("2000000000 1 ");
    EXPECT_THROW(huge.GetList<int>([](Parser& q) { return q.Int(); }), Parser::DataEnd);
    EXPECT_EQ(Parser::Count("a;b;;c", ';'), 3);
}

TEST(Parser, BoolsAndMatching) {
    Parser p("10x");
    EXPECT_TRUE(p.Bool());
    EXPECT_FALSE(p.Bool());
    // A failed match leaves the "x" unread; the successful one consumes it, so the third call
    // meets the end.
    EXPECT_FALSE(p.IsMatching('y'));
    EXPECT_TRUE(p.IsMatching('x'));
    EXPECT_THROW(p.IsMatching('x'), Parser::DataEnd);
}
