#pragma once
// Text helpers.

#include <string>
#include <string_view>

struct StringUtils {
    // A space before every upper-case letter except the first character and where a space is
    // already there: "ConnectionTimeout" becomes "Connection Timeout".
    static std::string AddSpaceBetweenCapitalLetters(std::string_view text) {
        std::string out;
        out.reserve(text.size() + 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] != ' ') out += ' ';
            out += c;
        }
        return out;
    }
};
