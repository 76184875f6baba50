/*
 * Pins down the exact text that DataWriter produces, down to its trailing spaces, and reads one
 * such text back through Parser.
 */
#include <gtest/gtest.h>

#include "game/data/data_writer.h"
#include "game/data/parser.h"

namespace {
struct Point : IWritableData {
    int x, y;
    Point(int x_, int y_) : x(x_), y(y_) {}
    void ToText(DataWriter& w) const override { w.Write(x, y); }
};
}  // namespace

TEST(DataWriter, NumbersGetASpaceCharactersAndBooleansDoNot) {
    DataWriter w;
    w.Write(3);
    w.Write(0.5f);
    w.Write('x');
    w.Write(true);
    EXPECT_EQ(w.Text(), "3 0.5 x1");
    w.Write(std::vector<bool>{true, false, true});
    w.WriteAsChar(65);
    w.Write("word");
    w.Write(std::uint8_t{255});
    // The additions are 101 for the flags, A for code 65, the bare word, and 255 written as a
    // number although its type is a byte.
    EXPECT_EQ(w.Text(), "3 0.5 x1101Aword 255 ");
}

TEST(DataWriter, ValuesAsObjects) {
    DataWriter w;
    w.Write(1234.5f, true, 'c', std::string("s"), -7LL);
    // Passed among several values, a boolean becomes the word True with a space instead of a bare
    // 1.
    EXPECT_EQ(w.Text(), "1234.5 True cs -7 ");
    DataWriter ints;
    ints.WriteAsInt(2.5f, 3.5, true, 7u);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A value beyond the int
    // range throws.
    EXPECT_EQ(ints.Text(), "2 4 1 7 ");
    EXPECT_THROW(ints.WriteAsInt(3e9), RangeError);
}

TEST(DataWriter, SequencesOfWritableDataCarryTheirCount) {
    std::vector<Point> points{{1, 2}, {-3, 4}};
    DataWriter w;
    w.Write(points);
    EXPECT_EQ(w.Text(), "2 1 2 -3 4 ");
    Parser p(w.Text());
    auto read = p.GetList<std::pair<int, int>>([](Parser& q) {
        const int x = q.Int();
        return std::pair{x, q.Int()};
    });
    EXPECT_EQ(read, (std::vector<std::pair<int, int>>{{1, 2}, {-3, 4}}));
    EXPECT_EQ(DataWriter().GetText(Point(5, 6)), "5 6 ");
    EXPECT_EQ(w.NewLine(), "\n");
}
