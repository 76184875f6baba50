#pragma once
// Page: the item objects of one page of a paged grid.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Common::Pagination {

class Page {
public:
    void Show();
    void Hide();

public:
    std::vector<engine::Ref<engine::SceneObject>> items;
};

}  // namespace Common::Pagination
