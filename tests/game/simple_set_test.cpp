/*
 * Exercises a container through its two ends: appending, prepending, removing from either side
 * until it is empty, filling it from a vector, and copying it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/simple_set.h"

TEST(SimpleSet, AddAppendsInsertPrependsAndBothEndsComeOff) {
    SimpleSet<std::string> set;
    EXPECT_TRUE(set.IsEmpty());
    set.Add("a");
    set.Add("b");
    set.Insert("c");
    std::vector<std::string> order;
    set.ForEach([&](std::string& s) { order.push_back(s); });
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(set.length, 3);
    EXPECT_EQ(set.RemoveLast(), "b");
    EXPECT_EQ(set.RemoveFirst(), "c");
    EXPECT_FALSE(set.IsEmpty());
    // With one element left, both end pointers must meet on it.
    EXPECT_EQ(set.first, set.last);
    EXPECT_EQ(set.RemoveLast(), "a");
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.first, nullptr);
    EXPECT_EQ(set.last, nullptr);
}

TEST(SimpleSet, FilledFromASequenceKeepsDuplicatesInOrder) {
    SimpleSet<int> set(std::vector<int>{1, 2, 2, 3});
    SimpleSet<int> copy = set;
    EXPECT_EQ(copy.length, 4);
    std::vector<int> order;
    copy.ForEach([&](int& v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 3}));
    // Shrinking the source to three elements must leave the copy at four, so the copy cannot share
    // its elements with the source.
    EXPECT_EQ(set.RemoveFirst(), 1);
    EXPECT_EQ(copy.length, 4);
}
