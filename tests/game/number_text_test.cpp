/*
 * Pins down how numbers become text and are read back: the digits kept, the switch to exponent
 * form, the rounding and the errors. Format and ParseFloat are tested directly and as a pair, then
 * DataWriter and Parser under a foreign locale. Saved text depends on these rules, so a changed
 * result here means that numbers are written or read differently. RoundHalfToEven is separate and
 * treats halves differently from Format.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "game/data/data_writer.h"
#include "game/data/number_text.h"
#include "game/data/parser.h"

TEST(NumberText, FloatsUseTheGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits are kept, and the exponent form starts below 0.0001 and from eight whole digits
    // on: 9999999 stays plain, while 12345678 becomes 1.234568E+07. Negative zero loses its sign.
    // Whole numbers of this size are exact in a float, so 12345675 really is a half and rounds up
    // to 1.234568.
    for (auto [value, text] : {
             Case{0.5f, "0.5"}, Case{0.1f, "0.1"}, Case{2.0f, "2"}, Case{-1.25f, "-1.25"}, Case{1e-05f, "1E-05"},
             Case{0.0001f, "0.0001"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
             Case{0.3333333f, "0.3333333"}, Case{1.0f / 3.0f, "0.3333333"}, Case{2.0f / 3.0f, "0.6666667"},
             Case{0.0f, "0"}, Case{-0.0f, "0"}, Case{100.0f, "100"}, Case{-0.5f, "-0.5"}, Case{90.0f, "90"},
             Case{1.5e-10f, "1.5E-10"}, Case{9999999.0f, "9999999"}, Case{16777216.0f, "1.677722E+07"},
             Case{std::numeric_limits<float>::max(), "3.402823E+38"}, Case{1e-45f, "1.401298E-45"},
             Case{0.12f, "0.12"}, Case{-0.46f, "-0.46"}, Case{359.9f, "359.9"}, Case{123.456f, "123.456"},
             // Exact halves at the eighth digit go away from zero.
             Case{12345675.0f, "1.234568E+07"}, Case{12345665.0f, "1.234567E+07"}, Case{-12345665.0f, "-1.234567E+07"},
             // Rounding that reaches the next power of ten.
             Case{9.9999999e-06f, "1E-05"}})
        EXPECT_EQ(NumberText::Format(value), text) << value;
}

TEST(NumberText, DoublesUseFifteenDigits) {
    EXPECT_EQ(NumberText::Format(0.1), "0.1");
    EXPECT_EQ(NumberText::Format(123456789012345.0), "123456789012345");
    // 1e15 has sixteen whole digits, one more than are kept, so it takes the exponent form.
    EXPECT_EQ(NumberText::Format(1e15), "1E+15");
    EXPECT_EQ(NumberText::Format(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(NumberText::Format(1e-300), "1E-300");
}

TEST(NumberText, TextReadsBackAsTheSameFloat) {
    for (float value : {0.5f, 0.1f, -1.25f, 1e-05f, 0.3333333f, 12345678.0f, 1.5e-10f, 0.12f, 270.0f}) {
        float back = 0;
        ASSERT_EQ(NumberText::ParseFloat(NumberText::Format(value), back), NumberText::ParseResult::Ok);
        // Compares texts and not the floats, as seven digits do not identify every float: 12345678
        // is written as 1.234568E+07 and comes back as 12345680, which gives the same text.
        EXPECT_EQ(NumberText::Format(back), NumberText::Format(value));
    }
    float v = 0;
    // Too large is an error, since a float ends near 3.4E+38, but too small is accepted and
    // becomes 0.
    EXPECT_EQ(NumberText::ParseFloat("1E+39", v), NumberText::ParseResult::Overflow);
    EXPECT_EQ(NumberText::ParseFloat("1E-99999", v), NumberText::ParseResult::Ok);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(NumberText::ParseFloat(".", v), NumberText::ParseResult::Invalid);
}

namespace {
// A locale that writes decimals with a comma and groups thousands with a dot.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
}  // namespace

TEST(NumberText, TextIsTheSameWhateverTheProcessLocale) {
    // Everything up to the restore runs under the comma locale. The results are compared only
    // after it, so that a failed check cannot leave the locale behind for other tests. The locale
    // object owns the facet made with new.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::setlocale(LC_ALL, "C.UTF-8");
    DataWriter writer;
    writer.Write(1234.5f);
    writer.Write(-0.25);
    Parser parser("1234.5 ");
    const float read = parser.Float();
    std::locale::global(previous);
    EXPECT_EQ(writer.Text(), "1234.5 -0.25 ");
    EXPECT_EQ(read, 1234.5f);
}

TEST(NumberText, RoundHalfToEven) {
    struct Case {
        double value, expected;
    };
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2. For -0.5 a negative zero would
    // pass too, since it compares equal to 0.
    for (auto [value, expected] : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{2.4, 2},
                                   Case{2.6, 3}, Case{-2.6, -3}})
        EXPECT_EQ(NumberText::RoundHalfToEven(value), expected) << value;
}
