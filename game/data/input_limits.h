#pragma once
// InputLimits: how much of outside input (files, stored settings, standard input, and later the
// server's answers) any reader takes in. A reader that meets more fails at once, after reading at
// most one byte past its limit, so an endless or absurdly large input costs neither time nor
// memory. The README's Configuration section lists these figures.

#include <cstddef>

struct InputLimits {
    // A creature's save text. The largest creature the editor can make is a few kilobytes.
    static constexpr std::size_t creatureText = 64 * 1024;
    // A creature's progress text: the enemy kinds of the coming levels, each a creature text,
    // and the ids already met.
    static constexpr std::size_t progressText = 1024 * 1024;
    // Any other string of the stored settings (the list of local creatures, ...).
    static constexpr std::size_t settingsString = 1024 * 1024;
    // The upgrade catalogue.
    static constexpr std::size_t catalogueFile = 1024 * 1024;
    // A binary object file of the data folder.
    static constexpr std::size_t binaryFile = 1024 * 1024;
    // How many characters of outside input an error message quotes.
    static constexpr std::size_t excerpt = 40;
};
