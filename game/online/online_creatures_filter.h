#pragma once
// OnlineCreaturesFilter: how the shared creatures are sorted: by "created" or "updated", in
// "DESC" or "ASC" order. The defaults ask for the newest creatures first.

#include <cstddef>
#include <string>

namespace MainMenu {

class OnlineCreaturesFilter {
public:
    bool operator==(const OnlineCreaturesFilter& other) const = default;
    std::size_t GetHashCode() const;
    OnlineCreaturesFilter Copy() const { return *this; }

    std::string sortBy = "created";
    std::string orderBy = "DESC";
};

}  // namespace MainMenu
