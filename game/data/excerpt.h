#pragma once
// Excerpt: a piece of outside input as an error message may quote it: at most
// InputLimits::excerpt characters, control and non-ASCII bytes shown as '?', and for a longer
// input "..." and its whole length, so a 50 MB id becomes one short line.
//
//     Excerpt("Electro") == "Electro"
//     Excerpt(std::string(1000000, 'a')) == std::string(40, 'a') + "... (1000000 bytes)"

#include <cstddef>
#include <string>
#include <string_view>

#include "game/data/input_limits.h"

std::string Excerpt(std::string_view text, std::size_t length = InputLimits::excerpt);
// The excerpt between single quotes.
std::string QuotedExcerpt(std::string_view text, std::size_t length = InputLimits::excerpt);
