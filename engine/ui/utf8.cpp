/*
 * Converts between UTF-8 bytes and code points. Decode, Length and ByteOffset all step through the
 * text with Next, so they agree on where each code point begins, even in malformed text. Encode
 * builds its result through Append. Length and ByteOffset scan from the start of the text on every
 * call.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {
// Decodes one code point at `i`, advancing `i`; malformed input takes one byte.
char32_t Next(std::string_view text, std::size_t& i) {
    // Plain char may be signed, so bytes are made unsigned before the range tests. The caller
    // guarantees i < text.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) { length = 2; cp = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { length = 3; cp = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { length = 4; cp = b0 & 0x07; minimum = 0x10000; }
    else {
        ++i;
        return replacementCharacter;
    }
    // A sequence cut short by the end of the text is caught before its missing bytes are read.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return replacementCharacter;
    }
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // E2 41 42 gives U+FFFD, 'A', 'B'.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return replacementCharacter;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below 0x80, so it becomes two U+FFFD and
    // not a NUL.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return replacementCharacter;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}
}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = replacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints) Append(out, cp);
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t n = 0;
    // Next advances i; the loop itself only counts.
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < text.size(); ++n) Next(text, i);
    return i;
}

}  // namespace engine::utf8
