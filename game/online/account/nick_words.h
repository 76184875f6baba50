#pragma once
// NickWords: the 448 lowercase words and short phrases a nick may not hold as a separate word,
// read once from "nick_words.txt" in the asset folder (one entry a line, in list order).

#include <string>
#include <string_view>
#include <vector>

struct NickWords {
    static constexpr std::string_view fileName = "nick_words.txt";
    // The shipped list (read on first use; a missing file is an error of the installation).
    static const std::vector<std::string>& List();
    static std::vector<std::string> Parse(std::string_view text);
};
