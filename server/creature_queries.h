#pragma once
// The download query of both backends, one statement per sort key and order: the order a
// request asks for only selects one of these four prepared statements, it never changes an SQL
// text. Ties are broken by the creature id in the same direction, so paging is stable.

#include <string>
#include <string_view>

#include "server/store.h"

namespace server {

inline constexpr int creaturesQueryCount = 4;

inline int CreaturesQueryIndex(SortKey key, SortOrder order) {
    return (key == SortKey::Updated ? 2 : 0) + (order == SortOrder::Descending ? 1 : 0);
}

// The query of index `index`; `limit` and `offset` are the backend's placeholders.
inline std::string CreaturesQuery(int index, std::string_view limit, std::string_view offset) {
    const std::string column = index >= 2 ? "c.updated" : "c.created";
    const std::string direction = index % 2 == 1 ? "DESC" : "ASC";
    return "SELECT a.nick, c.data FROM creatures c JOIN accounts a ON a.id = c.author ORDER BY " + column + " " +
           direction + ", c.id " + direction + " LIMIT " + std::string(limit) + " OFFSET " + std::string(offset);
}

}  // namespace server
