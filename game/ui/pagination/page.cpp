/*
 * Switches the item objects of a page on or off together, skipping empty references.
 */
#include "game/ui/pagination/page.h"

namespace Common::Pagination {

void Page::Show() {
    for (auto& item : items)
        if (item) item->SetActive(true);
}

void Page::Hide() {
    for (auto& item : items)
        if (item) item->SetActive(false);
}

}  // namespace Common::Pagination
