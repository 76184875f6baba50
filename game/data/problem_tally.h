#pragma once
// ProblemTally: the problems met in one input, told one line per kind: the first case in full,
// the others counted. An input that repeats one fault a million times makes one line, not a
// million.
//
//     ProblemTally tally;
//     tally.Add("not in the catalogue", "upgrade 'Ghost' is not in the catalogue; left out");
//     tally.Add("not in the catalogue", "upgrade 'Ghost2' is not in the catalogue; left out");
//     tally.Lines() == {"upgrade 'Ghost' is not in the catalogue; left out, with 1 more of the same"}

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ProblemTally {
public:
    // A problem of that kind, and the line that tells it when it is the first of its kind.
    void Add(std::string_view kind, std::string line);
    // One line per kind, in the order the kinds were first met.
    std::vector<std::string> Lines() const;
    bool Empty() const { return kinds.empty(); }

private:
    struct Kind {
        std::string kind, firstLine;
        std::size_t count = 0;
    };
    std::vector<Kind> kinds;
};
