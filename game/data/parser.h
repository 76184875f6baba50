#pragma once
// Parser: walks a text from left to right and takes values off its front: numbers, single
// characters, words up to a stop character, whole lines. Every read consumes what it returns,
// and the stop character where one is named. Numbers are read culture-invariantly.
//
// Characters are the bytes of the (UTF-8) text; every stop character the game uses is ASCII.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/errors.h"

class Parser {
public:
    // The text ended where a value was required. Raised only by IsMatching and the readers
    // that test for a character through it (Int, Byte, Float).
    class DataEnd : public TextFormatError {
    public:
        explicit DataEnd(std::size_t offset);
        std::size_t offset;
    };

    // What Char returns at the end of the text: outside the range of characters.
    static constexpr int endOfText = 0xFFFF;

    explicit Parser(std::string text);

    // --- the text ---
    const std::string& Text() const { return str; }
    bool IsEnd() const { return position >= str.size(); }
    // How many characters have been taken so far.
    std::size_t Position() const { return position; }
    // The next character without taking it; endOfText at the end.
    int Peek() const { return IsEnd() ? endOfText : static_cast<unsigned char>(str[position]); }

    // --- single characters ---
    int Char();
    bool Bool();
    bool IsMatching(char c);

    // --- numbers ---
    int UInt();
    int Int();
    std::uint8_t Byte();
    float Float();

    // --- words and lines ---
    std::string GetSentence(char stop);
    std::string GetWord() { return GetSentence(' '); }
    std::string Row() { return GetSentence('\n'); }
    std::string Paragraph() { return GetSentence('\t'); }
    std::string GetTheRest();
    std::optional<std::string> GetTheRestOfLine();
    std::string GetSentenceToLast(char c);
    // GetSentence without a copy: a view into the parser's text, valid while the parser lives.
    std::string_view SentenceView(char stop);

    // --- skipping ---
    void Skip(char stop);
    void SkipChar();
    void SkipToEnd(char start, char end);

    // Reads Int as a count n, then n values with `read`. A text that ends before the n-th value
    // raises DataEnd; a negative count gives an empty list.
    template <class T>
    std::vector<T> GetList(const std::function<T(Parser&)>& read) {
        const int n = Int();
        std::vector<T> list;
        if (n <= 0) return list;
        list.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), str.size() - position + 1));
        for (int i = 0; i < n; ++i) {
            if (IsEnd()) throw DataEnd(position);
            list.push_back(read(*this));
        }
        return list;
    }

    static int Count(std::string_view text, char c);

private:
    std::string str;
    std::size_t position = 0;
};
