#include "game/data/problem_tally.h"

#include <algorithm>

void ProblemTally::Add(std::string_view kind, std::string line) {
    // Few kinds are ever met, so a scan is cheaper than a map.
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.kind == kind; });
    if (it == kinds.end()) kinds.push_back({std::string(kind), std::move(line), 1});
    else ++it->count;
}

std::vector<std::string> ProblemTally::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(kinds.size());
    for (const Kind& k : kinds)
        lines.push_back(k.count == 1 ? k.firstLine : k.firstLine + ", with " + std::to_string(k.count - 1) + " more of the same");
    return lines;
}
