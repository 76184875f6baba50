#pragma once
// UTF-8 helpers for text that the player sees and types. Malformed bytes decode to U+FFFD,
// one per bad byte, so that no input can make a label or a text field misbehave.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The code points of `text`.
std::u32string Decode(std::string_view text);
// Appends the UTF-8 form of `codepoint` (invalid code points become U+FFFD).
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view codepoints);
// The number of code points.
std::size_t Length(std::string_view text);
// The byte offset where code point `index` begins (the size of the text past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);

}  // namespace engine::utf8
