/*
 * Reads values one after another from a text the parser owns, through one shared cursor, position.
 * The number readers also consume the character that ends a number, so values with single
 * separators can be read back to back. At the end of the text Char, UInt and the sentence readers
 * still return something, while IsMatching throws DataEnd, and so do Int, Byte and Float, which
 * begin with it.
 */
#include "game/data/parser.h"

#include <algorithm>

#include "game/data/excerpt.h"
#include "game/data/number_text.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Describe(int c) {
    if (c == Parser::endOfText) return "the end of the text";
    if (c >= 32 && c < 127) return std::string("'") + static_cast<char>(c) + "'";
    return "the byte " + std::to_string(c);
}
}  // namespace

Parser::DataEnd::DataEnd(std::size_t at)
    : TextFormatError("the text ended at offset " + std::to_string(at) + " where a value was required"), offset(at) {}

Parser::Parser(std::string text) : str(std::move(text)) {}

int Parser::Char() {
    if (IsEnd()) return endOfText;
    return static_cast<unsigned char>(str[position++]);
}

// Consumes one character whatever it is; anything but '1', the end of the text included, reads as
// false.
bool Parser::Bool() { return Char() == '1'; }

bool Parser::IsMatching(char c) {
    if (IsEnd()) throw DataEnd(position);
    if (str[position] != c) return false;
    ++position;
    return true;
}

// From "12 7" this returns 12 and leaves the cursor on the 7. With no digit it returns 0, yet
// still consumes the character it met.
int Parser::UInt() {
    std::uint32_t value = 0;  // wraps like the unchecked arithmetic it mirrors
    while (!IsEnd()) {
        const char c = str[position++];
        if (!IsDigit(c)) break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<int>(value);
}

int Parser::Int() {
    const bool minus = IsMatching('-');
    const auto value = static_cast<std::uint32_t>(UInt());
    // Negating as unsigned lets "-2147483648" through without signed overflow.
    return static_cast<int>(minus ? 0u - value : value);
}

// Keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
std::uint8_t Parser::Byte() { return static_cast<std::uint8_t>(Int()); }

float Parser::Float() {
    const bool minus = IsMatching('-');
    const std::size_t start = position;
    bool point = false;
    int stop = endOfText;
    while (!IsEnd()) {
        const char c = str[position++];
        if (c == '.' && !point) {
            point = true;
        } else if (!IsDigit(c)) {
            stop = static_cast<unsigned char>(c);
            break;
        }
    }
    // The terminator is already consumed, so it is left out of the number unless the text simply
    // ended.
    std::size_t end = stop == endOfText ? position : position - 1;
    if (end == start) {
        throw NumberFormatError("expected a number at offset " + std::to_string(start) + ", found " +
                                Describe(stop));
    }
    // An exponent belongs to the number when "E" is followed by a sign and a digit.
    if (stop == 'E' && position + 1 < str.size() && (str[position] == '+' || str[position] == '-') &&
        IsDigit(str[position + 1])) {
        // For "1E-05 " the cursor stands on the sign; this passes the sign and first digit, the
        // loop takes the rest, and the space is consumed as terminator.
        position += 2;
        while (!IsEnd() && IsDigit(str[position])) ++position;
        end = position;
        if (!IsEnd()) ++position;
    }
    float value = 0;
    const std::string_view text(str.data() + start, end - start);
    switch (NumberText::ParseFloat(text, value)) {
        case NumberText::ParseResult::Ok:
            break;
        case NumberText::ParseResult::Overflow:
            throw RangeError("the number " + Excerpt(text) + " at offset " + std::to_string(start) +
                             " is outside the range of 32-bit floats");
        case NumberText::ParseResult::Invalid:
            throw NumberFormatError("expected a number at offset " + std::to_string(start) + ", found " +
                                    QuotedExcerpt(text));
    }
    return minus ? -value : value;
}

// The view points into str, so it must not outlive the parser or a change to its text. Without a
// stop character the whole remainder is returned.
std::string_view Parser::SentenceView(char stop) {
    const std::size_t at = str.find(stop, position);
    std::string_view result;
    if (at == std::string::npos) {
        result = std::string_view(str).substr(position);
        position = str.size();
    } else {
        result = std::string_view(str).substr(position, at - position);
        position = at + 1;
    }
    return result;
}

std::string Parser::GetSentence(char stop) { return std::string(SentenceView(stop)); }

std::string Parser::GetTheRest() {
    std::string rest = str.substr(std::min(position, str.size()));
    position = str.size();
    return rest;
}

std::optional<std::string> Parser::GetTheRestOfLine() {
    if (IsEnd()) return std::nullopt;
    const std::size_t at = str.find_first_of("\r\n", position);
    if (at == std::string::npos) return GetTheRest();
    std::string line = str.substr(position, at - position);
    position = at + 1;
    // Takes "\r\n" as one break; otherwise the next call would return an extra empty line.
    if (str[at] == '\r' && position < str.size() && str[position] == '\n') ++position;
    return line;
}

std::string Parser::GetSentenceToLast(char c) {
    const std::size_t last = str.rfind(c);
    if (last == std::string::npos) return {};
    position = std::min(str.size(), position + last + 1);
    return str.substr(0, last);
}

void Parser::Skip(char stop) {
    const std::size_t at = str.find(stop, position);
    position = at == std::string::npos ? str.size() : at + 1;
}

void Parser::SkipChar() {
    if (!IsEnd()) ++position;
}

// Expects the opening character to be consumed already, hence depth 1: with brackets, "a(b)c)d"
// leaves the cursor on d. An unclosed block runs to the end without an error.
void Parser::SkipToEnd(char start, char end) {
    int depth = 1;
    while (!IsEnd()) {
        const char c = str[position++];
        if (c == start) {
            ++depth;
        } else if (c == end) {
            if (depth == 1) return;
            --depth;
        }
    }
}

int Parser::Count(std::string_view text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}
