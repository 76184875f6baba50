/*
 * Hashes the filter from the same two fields that equality compares, so equal filters hash alike.
 */
#include "game/online/online_creatures_filter.h"

#include <functional>

namespace MainMenu {

std::size_t OnlineCreaturesFilter::GetHashCode() const {
    const std::size_t a = std::hash<std::string>{}(sortBy), b = std::hash<std::string>{}(orderBy);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

}  // namespace MainMenu
