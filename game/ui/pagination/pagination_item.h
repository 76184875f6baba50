#pragma once
// PaginationItem: the base of one item of a paged grid. Begin runs once, when the item is made,
// with the pagination that made it and the item's data.

#include <any>

#include "engine/core/behaviour.h"

namespace Common::Pagination {

template <class TItem, class TData> class Pagination;

class PaginationItem : public engine::Behaviour {
public:
    // `data` holds the item's TData.
    virtual void Begin(Pagination<void, void>& holder, const std::any& data) = 0;
};

}  // namespace Common::Pagination
