/*
 * Shortens outside input for error messages, cutting before masking, so that only the kept bytes
 * are copied and scanned however long the input is.
 */
#include "game/data/excerpt.h"

std::string Excerpt(std::string_view text, std::size_t length) {
    const bool cut = text.size() > length;
    std::string shown(text.substr(0, length));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) c = '?';
    if (cut) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

std::string QuotedExcerpt(std::string_view text, std::size_t length) { return "'" + Excerpt(text, length) + "'"; }
