/*
 * Works out how many items fit along one direction of a grid and where the first one goes.
 */
#include "game/ui/pagination/pagination.h"

#include "engine/core/log.h"

namespace Common::Pagination {

Pagination<>::Axis::Axis(float m, float containerSize, float itemSize) {
    gap = m + itemSize;
    float used = m;
    int count = 0;
    // The body runs before the test, so one item is counted even in too small a container; a gap
    // of zero would otherwise loop forever.
    do {
        used += gap;
        ++count;
    } while (gap > 0 && used + gap < containerSize);
    amount = count;
    // Margin 10, container 110 and item 20 give gap 30, three items and used 100, so the first
    // centre is 10 + 5 + 10 = 25.
    margin = m + (containerSize - used) / 2 + itemSize / 2;
}

void Pagination<>::LoadNewItems() {
    assert(false && "this paged grid has no more items to load");
    engine::Log::Error("a paged grid was asked for more items but has no owner that loads them");
}

}  // namespace Common::Pagination
