#pragma once
// Development output: lines in the development log. It has no effect on the game.

#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

struct DebugUtils {
    static void Log(std::string_view message) { engine::Log::Info(message); }
    // The elements, one per line, after a heading.
    template <class Sequence>
    static void LogCollection(std::string_view heading, const Sequence& sequence) {
        std::ostringstream out;
        out << heading;
        for (const auto& e : sequence) out << "\n  " << e;
        engine::Log::Info(out.str());
    }
};
