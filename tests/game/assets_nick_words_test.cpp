// The word list that sign-up checks nicks against, as it ships in assets/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/storage/files.h"

TEST(NickWords, FourHundredFortyEightUniqueLowercaseEntries) {
    const std::string text = engine::Files::ReadAll(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets/nick_words.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::set<std::string> seen;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE("line " + std::to_string(count + 1) + ": '" + line + "'");
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << "not lowercase";
        // Printable ASCII: a nick loses every other character anyway.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }));
        EXPECT_TRUE(line.front() != ' ' && line.back() != ' ') << "spaces around the entry";
        EXPECT_TRUE(seen.insert(line).second) << "listed twice";
    }
    EXPECT_EQ(count, 448);
}
