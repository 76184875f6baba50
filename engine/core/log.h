#pragma once
// The development log: one line per message on standard error.

#include <string_view>

namespace engine::Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Quiet mode keeps info lines out (tests and benchmarks).
void SetQuiet(bool quiet);
}  // namespace engine::Log
